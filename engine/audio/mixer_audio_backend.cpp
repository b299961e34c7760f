/*
 * Plays voices on numbered mixer channels and keeps, per channel, the id of the voice that holds
 * it. Starting a voice looks up or converts its clip to the device format, picks a channel, starts
 * playback and records the id. The stop, pause, volume and playing calls compare that id first, so
 * a voice that lost its channel cannot touch the one that replaced it. Converted clips are cached
 * by address until the clip itself is gone. The mixer reads those buffers directly, so they must
 * outlive playback.
 */
#include "engine/audio/mixer_audio_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/audio_clip.h"
#include "engine/platform/log.h"

namespace eng {
namespace {

// Maps 0..1 onto the mixer's 0..128 steps, rounding to the nearest: 0.5 gives 64, and anything
// below about 0.004 becomes silence.
int mixer_volume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

// Each failure undoes the earlier steps in reverse order, and the error text is read before that
// cleanup can replace it.
std::unique_ptr<MixerAudioBackend> MixerAudioBackend::open(std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = std::string("SDL audio: ") + SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(OUTPUT_RATE, AUDIO_S16SYS, OUTPUT_CHANNELS, OUTPUT_BUFFER) != 0) {
        if (error) *error = std::string("Mix_OpenAudio: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // The device may run at another rate or channel count than asked for, so the real values are
    // read back; convert() targets these, not the OUTPUT_ constants.
    int freq = 0;
    Uint16 format = 0;
    int channels = 0;
    if (Mix_QuerySpec(&freq, &format, &channels) == 0) {
        if (error) *error = std::string("Mix_QuerySpec: ") + Mix_GetError();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend(freq, format, channels));
}

MixerAudioBackend::MixerAudioBackend(int freq, Uint16 format, int channels)
    : device_freq_(freq), device_format_(format), device_channels_(channels) {
    // Sized by what the mixer granted, so that every index into owners_ is a real channel.
    owners_.assign(static_cast<size_t>(Mix_AllocateChannels(INITIAL_CHANNELS)), 0);
    Mix_ReserveChannels(1);  // MUSIC_CHANNEL: never picked for an effect
}

MixerAudioBackend::~MixerAudioBackend() {
    // Has to happen here: once the base destructor runs, virtual calls no longer reach this
    // class's device functions. Channels are halted before the chunks go because the mixer plays
    // straight from their buffers.
    stop_all();
    Mix_HaltChannel(-1);
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudioBackend::device_start(Voice& voice) {
    // Comes before the music channel is halted, so a clip that cannot be converted leaves the
    // current music playing.
    Mix_Chunk* chunk = chunk_for(voice.clip);
    if (!chunk) return false;
    int channel = MUSIC_CHANNEL;
    if (voice.settings.music) {
        // A new music voice takes the channel; the old one reads as ended from now on.
        Mix_HaltChannel(MUSIC_CHANNEL);
    } else {
        channel = free_effect_channel();
        if (channel < 0) {
            Log::warning("Audio: all {0} channels busy; {1} not played", channel_count(),
                         voice.clip->name());
            return false;
        }
    }
    // A channel keeps the volume of its previous voice, so the new one is set before the first
    // sample is mixed.
    Mix_Volume(channel, mixer_volume(voice.settings.volume));
    if (Mix_PlayChannel(channel, chunk, voice.settings.loop ? -1 : 0) < 0) {
        Log::warning("Audio: {0} not played: {1}", voice.clip->name(), Mix_GetError());
        return false;
    }
    owners_[static_cast<size_t>(channel)] = voice.id;
    voice.channel = channel;
    return true;
}

void MixerAudioBackend::device_stop(Voice& voice) {
    // If music voice 5 was replaced by voice 9, owners_[0] is 9 and stopping 5 must not silence
    // it.
    if (voice.channel < 0 || owners_[static_cast<size_t>(voice.channel)] != voice.id) return;
    Mix_HaltChannel(voice.channel);
    owners_[static_cast<size_t>(voice.channel)] = 0;
}

void MixerAudioBackend::device_pause(Voice& voice, bool paused) {
    if (voice.channel < 0 || owners_[static_cast<size_t>(voice.channel)] != voice.id) return;
    if (paused) {
        // The mixer stamps a pause with SDL_GetTicks(); a stamp of 0 reads as "not paused".
        if (SDL_GetTicks() == 0) SDL_Delay(1);
        Mix_Pause(voice.channel);
    } else {
        Mix_Resume(voice.channel);
    }
}

void MixerAudioBackend::device_volume(Voice& voice) {
    if (voice.channel < 0 || owners_[static_cast<size_t>(voice.channel)] != voice.id) return;
    Mix_Volume(voice.channel, mixer_volume(voice.settings.volume));
}

// Mix_Playing also counts a paused channel, so a paused voice still reports true.
bool MixerAudioBackend::device_playing(const Voice& voice) const {
    return voice.channel >= 0 && owners_[static_cast<size_t>(voice.channel)] == voice.id &&
           Mix_Playing(voice.channel) != 0;
}

void MixerAudioBackend::device_frame() {
    free_expired_chunks();
}

// A channel counts as taken until its owner entry is 0, even if its sound has run out. With 32
// channels all owned, the mixer grows to 64 and channel 32, the first new one, is returned. At the
// limit, or when the mixer grants no more, the result is -1.
int MixerAudioBackend::free_effect_channel() {
    for (size_t c = MUSIC_CHANNEL + 1; c < owners_.size(); ++c) {
        if (owners_[c] == 0) return static_cast<int>(c);
    }
    const int count = channel_count();
    if (count >= MAX_CHANNELS) return -1;
    const int grown = Mix_AllocateChannels(std::min(count * 2, MAX_CHANNELS));
    owners_.resize(static_cast<size_t>(grown), 0);
    return grown > count ? count : -1;
}

Mix_Chunk* MixerAudioBackend::chunk_for(const std::shared_ptr<const AudioClip>& clip) {
    auto it = chunks_.find(clip.get());
    // An expired entry at the same address belongs to a clip that has since been freed.
    if (it != chunks_.end() && it->second->clip.lock() == clip) return &it->second->chunk;
    auto made = convert(clip);
    if (!made) return nullptr;
    // The chunk sits behind a unique_ptr, so this address stays valid when the map rehashes.
    Mix_Chunk* chunk = &made->chunk;
    chunks_[clip.get()] = std::move(made);
    return chunk;
}

std::unique_ptr<MixerAudioBackend::Chunk> MixerAudioBackend::convert(
    const std::shared_ptr<const AudioClip>& clip) const {
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip->channels()),
                          clip->sample_rate(), device_format_, static_cast<Uint8>(device_channels_),
                          device_freq_) < 0) {
        Log::error("Audio clip {0} cannot be converted: {1}", clip->name(), SDL_GetError());
        return nullptr;
    }
    const auto& samples = clip->samples();
    const size_t src_bytes = samples.size() * sizeof(int16_t);
    auto out = std::make_unique<Chunk>();
    out->clip = clip;
    // SDL converts in place, so the buffer needs room for the largest intermediate size: mono
    // 22050 Hz to stereo 44100 Hz grows fourfold.
    out->pcm.resize(src_bytes * static_cast<size_t>(std::max(cvt.len_mult, 1)));
    std::memcpy(out->pcm.data(), samples.data(), src_bytes);
    cvt.len = static_cast<int>(src_bytes);
    cvt.buf = out->pcm.data();
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        Log::error("Audio clip {0} cannot be converted: {1}", clip->name(), SDL_GetError());
        return nullptr;
    }
    out->pcm.resize(static_cast<size_t>(cvt.needed ? cvt.len_cvt : cvt.len));
    // Zero tells the mixer that it does not own the buffer. The full chunk volume leaves loudness
    // to the channel alone.
    out->chunk.allocated = 0;
    out->chunk.abuf = out->pcm.data();
    out->chunk.alen = static_cast<Uint32>(out->pcm.size());
    out->chunk.volume = MIX_MAX_VOLUME;
    return out;
}

void MixerAudioBackend::free_expired_chunks() {
    // A playing voice holds its clip, so an expired clip's chunk is on no channel.
    std::erase_if(chunks_, [](const auto& entry) { return entry.second->clip.expired(); });
}

}  // namespace eng
