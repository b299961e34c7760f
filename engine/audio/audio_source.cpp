#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/platform/log.h"

namespace eng {

AudioSource::AudioSource(std::shared_ptr<AudioClip> clip, bool play_on_awake)
    : clip_(std::move(clip)), play_on_awake_(play_on_awake) {}

AudioSource::AudioSource(const AudioSource& other)
    : ComponentOf<AudioSource>(other),
      clip_(other.clip_),
      loop_(other.loop_),
      volume_(other.volume_),
      mute_(other.mute_),
      play_on_awake_(other.play_on_awake_),
      music_channel_(other.music_channel_) {}

AudioSource::~AudioSource() {
    stop();
}

void AudioSource::set_clip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) return;
    stop();
    clip_ = std::move(clip);
}

void AudioSource::set_volume(float volume) {
    volume_ = volume >= 0.0f ? std::min(volume, 1.0f) : 0.0f;  // NaN -> silent
    if (AudioBackend* b = Audio::current(); b && voice_) b->set_volume(voice_, effective_volume());
}

void AudioSource::set_mute(bool mute) {
    mute_ = mute;
    if (AudioBackend* b = Audio::current(); b && voice_) b->set_volume(voice_, effective_volume());
}

void AudioSource::play() {
    stop();
    if (!clip_) return;
    if (!is_active_and_enabled()) {
        Log::warning("Audio source on {0} is inactive; {1} not played",
                     game_object() ? game_object()->name() : std::string("(none)"), clip_->name());
        return;
    }
    voice_ = Audio::backend().play(clip_, {loop_, effective_volume(), music_channel_});
}

void AudioSource::stop() {
    if (voice_ == 0) return;
    if (AudioBackend* b = Audio::current()) b->stop(voice_);
    voice_ = 0;
}

void AudioSource::pause() {
    if (AudioBackend* b = Audio::current(); b && voice_) b->set_paused(voice_, true);
}

void AudioSource::unpause() {
    if (AudioBackend* b = Audio::current(); b && voice_) b->set_paused(voice_, false);
}

bool AudioSource::is_playing() const {
    const AudioBackend* b = Audio::current();
    return b && voice_ && b->is_playing(voice_) && !b->is_paused(voice_);
}

bool AudioSource::is_paused() const {
    const AudioBackend* b = Audio::current();
    return b && voice_ && b->is_paused(voice_);
}

double AudioSource::time() const {
    const AudioBackend* b = Audio::current();
    if (!b || !voice_) return 0.0;
    return b->position(voice_).value_or(0.0);
}

void AudioSource::on_enable() {
    if (play_on_awake_ && clip_ && !is_playing()) play();
}

void AudioSource::on_disable() {
    stop();
}

}  // namespace eng
