// SDL2_mixer output: 44100 Hz stereo 16-bit. Every clip plays as a Mix_Chunk on a chunk channel;
// channel 0 is reserved for the music source, so music and effects share one volume and position
// logic and effects can never take the music's channel. Effect channels start at 32 and double
// when all are busy; a channel is reused once its voice has ended.
#pragma once

#include <SDL_mixer.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace eng {

class MixerAudioBackend final : public AudioBackend {
public:
    static constexpr int OUTPUT_RATE = 44100;    // frames per second
    static constexpr int OUTPUT_CHANNELS = 2;    // stereo
    static constexpr int OUTPUT_BUFFER = 1024;   // frames per device callback
    static constexpr int INITIAL_CHANNELS = 32;  // mixer channels, music included
    static constexpr int MAX_CHANNELS = 1024;    // growth stops here
    static constexpr int MUSIC_CHANNEL = 0;

    // Opens the device; empty with the reason in *error when SDL audio or the mixer fails.
    static std::unique_ptr<MixerAudioBackend> open(std::string* error);
    ~MixerAudioBackend() override;

    std::string_view name() const override { return "sdl2_mixer"; }
    bool has_device() const override { return true; }
    int channel_count() const { return static_cast<int>(owners_.size()); }

protected:
    bool device_start(Voice& voice) override;
    void device_stop(Voice& voice) override;
    void device_pause(Voice& voice, bool paused) override;
    void device_volume(Voice& voice) override;
    bool device_playing(const Voice& voice) const override;
    void device_frame() override;

private:
    // A clip converted to the device format; the buffer is ours, not the mixer's.
    struct Chunk {
        std::weak_ptr<const AudioClip> clip;
        std::vector<Uint8> pcm;
        Mix_Chunk chunk{};
    };

    MixerAudioBackend(int freq, Uint16 format, int channels);

    Mix_Chunk* chunk_for(const std::shared_ptr<const AudioClip>& clip);
    std::unique_ptr<Chunk> convert(const std::shared_ptr<const AudioClip>& clip) const;
    int free_effect_channel();
    void free_expired_chunks();

    int device_freq_;
    Uint16 device_format_;
    int device_channels_;
    std::vector<int> owners_;  // voice id per mixer channel; 0 = free
    std::unordered_map<const AudioClip*, std::unique_ptr<Chunk>> chunks_;
};

}  // namespace eng
