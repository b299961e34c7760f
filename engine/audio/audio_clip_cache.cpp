/*
 * Holds one process-wide map from path to shared clip, filled by get() on a miss. The map owns a
 * share of each clip, so a clip stays loaded until it is released here and its last user lets go.
 */
#include "engine/audio/audio_clip_cache.h"

#include "engine/audio/audio_clip.h"

namespace eng {
namespace {

std::unordered_map<std::string, std::shared_ptr<AudioClip>>& clips() {
    static std::unordered_map<std::string, std::shared_ptr<AudioClip>> map;
    return map;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClipCache::get(std::string_view resource_path) {
    auto& map = clips();
    if (auto it = map.find(std::string(resource_path)); it != map.end()) return it->second;
    auto clip = AudioClip::read_file(resource_path);
    if (clip) map.emplace(std::string(resource_path), clip);
    return clip;
}

void AudioClipCache::release_unused() {
    // A count of 1 is the map's own share.
    std::erase_if(clips(), [](const auto& entry) { return entry.second.use_count() == 1; });
}

void AudioClipCache::clear() {
    clips().clear();
}

size_t AudioClipCache::size() {
    return clips().size();
}

}  // namespace eng
