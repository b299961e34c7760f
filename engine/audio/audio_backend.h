// Where sources' sounds go. The base keeps the bookkeeping every backend shares: each voice's
// play position advances with real (unscaled) time, a one-shot ends when its clip length has
// passed, a loop wraps. Device backends add what the device itself reports.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {

class AudioClip;

struct VoiceSettings {
    bool loop = false;
    float volume = 1.0f;  // 0..1, already including mute
    bool music = false;   // the one reserved music channel
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    AudioBackend(const AudioBackend&) = delete;
    AudioBackend& operator=(const AudioBackend&) = delete;

    virtual std::string_view name() const = 0;
    virtual bool has_device() const = 0;

    // Starts a clip from its beginning; a voice id (never reused, even across backends), or 0
    // when nothing plays (no clip, no samples, no free channel).
    int play(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings);
    void stop(int voice);
    void set_paused(int voice, bool paused);
    void set_volume(int voice, float volume);
    bool is_playing(int voice) const;
    bool is_paused(int voice) const;
    // Seconds into the clip; nothing for a voice that has ended.
    std::optional<double> position(int voice) const;
    // The volume the device was last given (0..1); nothing for a voice that has ended.
    std::optional<float> volume(int voice) const;
    // Moves every unpaused voice on by dt seconds of real time and drops ended voices.
    void advance(double dt);
    void stop_all();
    size_t voice_count() const { return voices_.size(); }
    // Holds every voice, the ones started meanwhile too, without touching their own pause (a
    // full-screen ad); releasing it lets each voice go on as it was.
    void set_all_paused(bool paused);
    bool all_paused() const { return all_paused_; }

protected:
    struct Voice {
        int id = 0;
        std::shared_ptr<const AudioClip> clip;
        VoiceSettings settings;
        bool paused = false;
        double position = 0.0;  // seconds
        int channel = -1;       // device channel, if any
    };

    AudioBackend() = default;

    // Device side of each change; the silent backend does nothing here.
    virtual bool device_start(Voice& voice) = 0;
    virtual void device_stop(Voice& voice) = 0;
    virtual void device_pause(Voice& voice, bool paused) = 0;
    virtual void device_volume(Voice& voice) = 0;
    // False once the device has finished or lost the voice on its own.
    virtual bool device_playing(const Voice& voice) const = 0;
    // Once per frame, after positions moved on.
    virtual void device_frame() {}

private:
    Voice* find(int voice);
    const Voice* find(int voice) const;

    std::unordered_map<int, Voice> voices_;
    bool all_paused_ = false;
};

}  // namespace eng
