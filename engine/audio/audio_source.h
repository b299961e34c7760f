// A component that plays one clip at a time. 2D only: the object's position is ignored (the
// game plays its effects at the camera anyway).
//
// - volume is clamped to 0..1 and applied at once, so a per-frame fade is heard per frame.
// - loop applies from the next play(); a looping source plays until stop().
// - play_on_awake (on by default) starts the clip whenever the source becomes enabled and
//   active with a clip set, as a template copy does when it is instantiated.
// - A source without a clip (for instance one whose load failed) plays nothing and reports
//   not playing. Disabling or destroying the source stops it.
// - In documents the clip is its resource path ("clip": "Sound/Jump"), loaded when the source
//   wakes; a path that does not load leaves the source without a clip (one error line).
#pragma once

#include <memory>
#include <string>

#include "engine/scene/component_of.h"

namespace eng {

class AudioClip;
template <class T>
class FieldList;

class AudioSource : public ComponentOf<AudioSource> {
public:
    AudioSource() = default;
    explicit AudioSource(std::shared_ptr<AudioClip> clip, bool play_on_awake = true);
    // Copies settings, not playback.
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // A new clip stops what plays. Its name (a loaded clip's resource path) becomes clip_path.
    void set_clip(std::shared_ptr<AudioClip> clip);
    // The resource path the clip comes from; empty for none.
    const std::string& clip_path() const { return clip_path_; }
    bool loop() const { return loop_; }
    void set_loop(bool loop) { loop_ = loop; }
    float volume() const { return volume_; }
    void set_volume(float volume);
    bool mute() const { return mute_; }
    void set_mute(bool mute);
    bool play_on_awake() const { return play_on_awake_; }
    void set_play_on_awake(bool play) { play_on_awake_ = play; }
    // Plays on the mixer's reserved music channel (one source at a time holds it).
    bool music_channel() const { return music_channel_; }
    void set_music_channel(bool music) { music_channel_ = music; }

    // From the start of the clip; a playing source restarts.
    void play();
    void stop();
    void pause();
    void unpause();
    bool is_playing() const;
    bool is_paused() const;
    // Seconds into the clip (0 when not playing).
    double time() const;
    // The backend voice playing now (0 = none), for looking at what the device was told.
    int voice() const { return voice_; }

    void awake() override;
    void on_enable() override;
    void on_disable() override;

    static void describe(FieldList<AudioSource>& f);

private:
    // Loads clip_path_ when no clip is set yet (documents give only the path).
    void resolve_clip();

    float effective_volume() const { return mute_ ? 0.0f : volume_; }

    std::shared_ptr<AudioClip> clip_;
    std::string clip_path_;
    bool loop_ = false;
    float volume_ = 1.0f;
    bool mute_ = false;
    bool play_on_awake_ = true;
    bool music_channel_ = false;
    int voice_ = 0;  // backend voice, 0 = none
};

}  // namespace eng
