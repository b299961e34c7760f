/*
 * Keeps the table of live voices and pairs each change to it with the matching device call. play()
 * adds an entry, advance() moves positions on and collects the voices that have ended, and entries
 * leave one at a time through stop(). An id missing from the table is ignored by the setters and
 * reads as not playing, so a caller may keep an id after its voice has ended.
 */
#include "engine/audio/audio_backend.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace eng {
namespace {

// Slack so five 0.02 s frames end a 0.1 s clip despite rounding in the sum.
constexpr double END_EPSILON = 1e-9;  // seconds

int next_voice_id() {
    static int next = 1;
    return next++;
}

float clamp_volume(float volume) {
    return volume >= 0.0f ? std::min(volume, 1.0f) : 0.0f;  // NaN -> 0
}

}  // namespace

int AudioBackend::play(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) {
    if (!clip || clip->frames() == 0) return 0;
    Voice voice;
    voice.id = next_voice_id();
    voice.clip = std::move(clip);
    voice.settings = settings;
    voice.settings.volume = clamp_volume(settings.volume);
    if (!device_start(voice)) return 0;
    // The voice's own paused flag stays false here, so lifting the hold lets it start.
    if (all_paused_) device_pause(voice, true);
    const int id = voice.id;
    voices_.emplace(id, std::move(voice));
    return id;
}

void AudioBackend::stop(int voice) {
    if (Voice* v = find(voice)) {
        device_stop(*v);
        voices_.erase(voice);
    }
}

void AudioBackend::set_paused(int voice, bool paused) {
    Voice* v = find(voice);
    if (!v || v->paused == paused) return;
    v->paused = paused;
    // During a hold only the flag changes; set_all_paused(false) then resumes just the voices
    // whose flag is clear.
    if (!all_paused_) device_pause(*v, paused);
}

void AudioBackend::set_all_paused(bool paused) {
    if (all_paused_ == paused) return;
    all_paused_ = paused;
    for (auto& [id, v] : voices_) {
        if (!v.paused) device_pause(v, paused);
    }
}

void AudioBackend::set_volume(int voice, float volume) {
    Voice* v = find(voice);
    if (!v) return;
    volume = clamp_volume(volume);
    if (v->settings.volume == volume) return;
    v->settings.volume = volume;
    device_volume(*v);
}

bool AudioBackend::is_playing(int voice) const {
    const Voice* v = find(voice);
    return v && device_playing(*v);
}

// Reports the voice's own flag; a hold from set_all_paused does not show here.
bool AudioBackend::is_paused(int voice) const {
    const Voice* v = find(voice);
    return v && v->paused;
}

std::optional<double> AudioBackend::position(int voice) const {
    if (const Voice* v = find(voice)) return v->position;
    return std::nullopt;
}

std::optional<float> AudioBackend::volume(int voice) const {
    if (const Voice* v = find(voice)) return v->settings.volume;
    return std::nullopt;
}

void AudioBackend::advance(double dt) {
    // The negated test also turns NaN into 0. The pass still runs then, so voices the device has
    // finished are dropped.
    if (!(dt > 0.0)) dt = 0.0;
    std::vector<int> ended;
    for (auto& [id, v] : voices_) {
        // Checked before the pause test, so a paused voice that the device has lost is dropped
        // too.
        if (!device_playing(v)) {
            ended.push_back(id);
            continue;
        }
        if (v.paused || all_paused_) continue;
        const double length = v.clip->length();
        v.position += dt;
        if (v.settings.loop) {
            // With a 0.5 s clip, 0.49 + 0.02 wraps to 0.01. The length is above zero because
            // play() refuses clips without frames.
            v.position = std::fmod(v.position, length);
        } else if (v.position >= length - END_EPSILON) {
            ended.push_back(id);
        }
    }
    // stop() erases from voices_, which would invalidate the iterator of the loop above.
    for (int id : ended) stop(id);
    device_frame();
}

void AudioBackend::stop_all() {
    std::vector<int> ids;
    ids.reserve(voices_.size());
    for (const auto& entry : voices_) ids.push_back(entry.first);
    for (int id : ids) stop(id);
}

AudioBackend::Voice* AudioBackend::find(int voice) {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

const AudioBackend::Voice* AudioBackend::find(int voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

}  // namespace eng
