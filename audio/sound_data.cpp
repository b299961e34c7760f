/*
 * Loads clips into a static cache and, when a sound manager exists, registers them there too; a
 * filled cache stops a later preload.
 */
#include "audio/sound_data.h"

#include "audio/sound_manager.h"
#include "engine/audio/audio_clip.h"

void SoundData::preacache_sound() {
    if (!CACHED_AUDIOS.empty()) return;
    for (const char* id : ALL_SOUNDS) load_and_cache(id);
}

void SoundData::load_and_cache(const std::string& path) {
    std::shared_ptr<eng::AudioClip> clip = eng::AudioClip::load(path);
    CACHED_AUDIOS[path] = clip;
    if (SoundManager::s_Inst) SoundManager::s_Inst->AddClip(path, std::move(clip));
}
