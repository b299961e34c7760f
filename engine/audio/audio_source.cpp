/*
 * Plays one clip at a time through the current audio backend, which it knows only by the voice id
 * in voice_, with 0 for none. awake() clamps the volume and resolves the clip path, so it has to
 * run before on_enable() can start a play-on-awake sound. Disabling or destroying the source, or
 * giving it another clip, stops its voice.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/platform/log.h"
#include "engine/resources/field_list.h"
#include "engine/resources/resource_files.h"

namespace eng {

AudioSource::AudioSource(std::shared_ptr<AudioClip> clip, bool play_on_awake)
    : clip_(std::move(clip)), play_on_awake_(play_on_awake) {
    if (clip_) clip_path_ = clip_->name();
}

// voice_ is left out on purpose of ownership: with a shared id, destroying either source would
// stop the other's sound.
AudioSource::AudioSource(const AudioSource& other)
    : ComponentOf<AudioSource>(other),
      clip_(other.clip_),
      clip_path_(other.clip_path_),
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
    clip_path_ = clip_ ? clip_->name() : std::string();
}

void AudioSource::set_volume(float volume) {
    volume_ = volume >= 0.0f ? std::min(volume, 1.0f) : 0.0f;  // NaN -> silent
    // The new level goes straight to a running voice; without one it is kept for the next play().
    // Audio::current() is used because backend() would start a backend just to set a volume.
    if (AudioBackend* b = Audio::current(); b && voice_) b->set_volume(voice_, effective_volume());
}

void AudioSource::set_mute(bool mute) {
    mute_ = mute;
    if (AudioBackend* b = Audio::current(); b && voice_) b->set_volume(voice_, effective_volume());
}

void AudioSource::play() {
    // Comes before the checks, so a call restarts a running sound, and one that is refused below
    // still ends the old sound.
    stop();
    if (!clip_) return;
    if (!is_active_and_enabled()) {
        Log::warning("Audio source on {0} is inactive; {1} not played",
                     game_object() ? game_object()->name() : std::string("(none)"), clip_->name());
        return;
    }
    // The result may be 0 when the backend cannot start the clip; the source then counts as not
    // playing.
    voice_ = Audio::backend().play(clip_, {loop_, effective_volume(), music_channel_});
}

void AudioSource::stop() {
    if (voice_ == 0) return;
    // May run from the destructor after Audio::shutdown(), when there is no backend; the id is
    // cleared all the same.
    if (AudioBackend* b = Audio::current()) b->stop(voice_);
    voice_ = 0;
}

void AudioSource::pause() {
    if (AudioBackend* b = Audio::current(); b && voice_) b->set_paused(voice_, true);
}

void AudioSource::unpause() {
    if (AudioBackend* b = Audio::current(); b && voice_) b->set_paused(voice_, false);
}

// A paused voice counts as not playing, so is_playing() and is_paused() are not both true.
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
    // Reads 0 both before the first play() and after the voice has ended.
    if (!b || !voice_) return 0.0;
    return b->position(voice_).value_or(0.0);
}

void AudioSource::describe(FieldList<AudioSource>& f) {
    // The path is the listed field, not the clip pointer; resolve_clip() turns it into a clip in
    // awake().
    f.add("clip", &AudioSource::clip_path_)
        .add("loop", &AudioSource::loop_)
        .add("volume", &AudioSource::volume_)
        .add("mute", &AudioSource::mute_)
        .add("play_on_awake", &AudioSource::play_on_awake_)
        .add("music_channel", &AudioSource::music_channel_);
}

void AudioSource::resolve_clip() {
    // A clip handed to the constructor or set_clip() is kept and the path is not looked up again.
    if (clip_ || clip_path_.empty()) return;
    // A missing file is the usual authoring slip: say which source asked for it.
    if (!ResourceFiles::find(clip_path_)) {
        Log::error("AudioSource on {0}: clip {1} not found; it plays nothing",
                   game_object()->name(), clip_path_);
        return;
    }
    clip_ = AudioClip::load(clip_path_);  // a damaged file logs its own line
}

void AudioSource::awake() {
    set_volume(volume_);  // a document value skips the setter's clamp
    resolve_clip();
}

void AudioSource::on_enable() {
    // The is_playing() test keeps a sound that play() has already started from jumping back to its
    // beginning.
    if (play_on_awake_ && clip_ && !is_playing()) play();
}

void AudioSource::on_disable() {
    stop();
}

}  // namespace eng
