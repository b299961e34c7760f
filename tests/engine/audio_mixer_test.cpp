// The SDL2_mixer backend on SDL's dummy driver (the device opens, nothing is heard), and the
// fall-back to silence when no driver can open.
#include <SDL.h>
#include <SDL_mixer.h>
#include <stdlib.h>

#include <memory>
#include <vector>

#include "audio_fixture.h"
#include "engine/audio/mixer_audio_backend.h"

namespace test {
namespace {

using eng::AudioSource;

// Runs each test against a real SDL2_mixer device, so checks can ask the engine's AudioSource and
// SDL's own channel state about the same sound.
class AudioMixerTest : public AudioTest {
protected:
    // The base set-up comes first so the log sink already catches what opening the device reports.
    // The driver variable must be set before init, because SDL reads it when audio opens.
    void SetUp() override {
        AudioTest::SetUp();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        eng::Audio::init(true);
        // The skip returns from SetUp, so the cast below is reached only with a device. Without
        // one the backend is the silent type, and casting that to MixerAudioBackend would be
        // invalid.
        if (!eng::Audio::backend().has_device()) GTEST_SKIP() << "even the dummy driver failed";
        mixer_ = static_cast<eng::MixerAudioBackend*>(&eng::Audio::backend());
    }
    void TearDown() override {
        AudioTest::TearDown();  // closes the device
        // The environment belongs to the whole process, so the setting would otherwise leak into
        // later tests.
        unsetenv("SDL_AUDIODRIVER");
    }
    // Mix_Volume with -1 only reads the volume, so asking does not disturb the channel. The result
    // runs from 0 to MIX_MAX_VOLUME.
    static int channel_volume(int channel) { return Mix_Volume(channel, -1); }

    eng::MixerAudioBackend* mixer_ = nullptr;
};

// A frame is 0.02 s, so the 0.1 s clip spans five: one checked while it plays, then four more to
// its end. Mix_Playing(-1) counts playing channels across the whole mixer.
TEST_F(AudioMixerTest, OneShotPlaysOnAChannelAndFreesItWhenItEnds) {
    EXPECT_EQ(mixer_->name(), "sdl2_mixer");
    EXPECT_TRUE(lines_.empty()) << "a device that opens needs no warning";
    AudioSource* source = make_source(clip_of(0.1, {.sample_rate = 22050, .channels = 1}));
    source->play();
    frame();
    EXPECT_TRUE(source->is_playing());
    EXPECT_EQ(Mix_Playing(-1), 1);
    frames(4);
    EXPECT_FALSE(source->is_playing());
    EXPECT_EQ(Mix_Playing(-1), 0) << "the channel must be halted and free";
}

TEST_F(AudioMixerTest, EndReportedByTheDeviceEndsTheSource) {
    // No real time passes between these frames, so only the device can end the clip.
    AudioSource* source = make_source(clip_of(0.05));
    source->play();
    // The wait is capped at 500 rounds of 10 ms, about five seconds, so a device that never
    // reports the end fails the test instead of hanging it.
    for (int i = 0; i < 500 && source->is_playing(); ++i) {
        SDL_Delay(10);
        eng::Frame::run(0.0);
    }
    EXPECT_FALSE(source->is_playing());
    EXPECT_EQ(eng::Audio::backend().voice_count(), 0u);
}

// Twenty frames are 0.4 s, eight times the clip's 0.05 s, so only a loop can still be playing. The
// volume checks run no frame in between: a change must reach the channel inside the setter.
TEST_F(AudioMixerTest, LoopStopAndVolumeReachTheChannel) {
    AudioSource* source = make_source(clip_of(0.05));
    source->set_loop(true);
    source->set_music_channel(true);
    source->set_volume(0.5f);
    source->play();
    frames(20);
    EXPECT_TRUE(source->is_playing());
    EXPECT_TRUE(Mix_Playing(eng::MixerAudioBackend::MUSIC_CHANNEL));
    EXPECT_EQ(channel_volume(eng::MixerAudioBackend::MUSIC_CHANNEL), MIX_MAX_VOLUME / 2);

    source->set_mute(true);
    EXPECT_EQ(channel_volume(eng::MixerAudioBackend::MUSIC_CHANNEL), 0);
    source->set_mute(false);
    source->set_volume(1.0f);
    EXPECT_EQ(channel_volume(eng::MixerAudioBackend::MUSIC_CHANNEL), MIX_MAX_VOLUME);

    source->stop();
    EXPECT_FALSE(source->is_playing());
    EXPECT_FALSE(Mix_Playing(eng::MixerAudioBackend::MUSIC_CHANNEL));
}

// The effect starts first, while the music channel is still free. Had it been given that channel,
// the music would have cut it off. Two channels remain at the end: the effect and the newer music.
TEST_F(AudioMixerTest, EffectsNeverTakeTheMusicChannelAndNewMusicReplacesOld) {
    auto clip = clip_of(1.0);
    AudioSource* effect = make_source(clip);
    effect->play();
    AudioSource* music = make_source(clip);
    music->set_music_channel(true);
    music->play();
    AudioSource* next_music = make_source(clip);
    next_music->set_music_channel(true);
    next_music->play();

    EXPECT_TRUE(effect->is_playing());
    EXPECT_FALSE(music->is_playing()) << "the music channel holds one source";
    EXPECT_TRUE(next_music->is_playing());
    EXPECT_EQ(Mix_Playing(-1), 2);
}

TEST_F(AudioMixerTest, ChannelsGrowWhenAllAreBusyAndAreReusedAfterwards) {
    auto clip = clip_of(0.1);
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 40; ++i) sources.push_back(make_source(clip));
    for (AudioSource* s : sources) s->play();
    for (AudioSource* s : sources) EXPECT_TRUE(s->is_playing());
    const int grown = mixer_->channel_count();
    // Forty effects at once plus the channel kept for music need at least 41.
    EXPECT_GT(grown, 40);

    // Five frames cover the 0.1 s clip, so all forty channels are free before the second round.
    frames(5);
    EXPECT_EQ(Mix_Playing(-1), 0);
    for (AudioSource* s : sources) s->play();
    for (AudioSource* s : sources) EXPECT_TRUE(s->is_playing());
    EXPECT_EQ(mixer_->channel_count(), grown) << "ended channels must be reused";
}

TEST_F(AudioMixerTest, PausedChannelHoldsAndResumes) {
    AudioSource* source = make_source(clip_of(0.1));
    source->set_music_channel(true);  // a channel the test knows
    source->play();
    frames(2);
    source->pause();
    EXPECT_TRUE(Mix_Paused(eng::MixerAudioBackend::MUSIC_CHANNEL));
    frames(20);
    source->unpause();
    frames(2);
    EXPECT_TRUE(source->is_playing());
    frame();
    EXPECT_FALSE(source->is_playing());
}

TEST_F(AudioMixerTest, ClipsOfAnyRateAndLayoutConvertToTheDevice) {
    // The values are rate, channels, bits, format tag and level. The last row is 32-bit float, the
    // others are integer PCM.
    const std::vector<WavFormat> formats = {{8000, 1, 8, 1, 0.5},
                                            {48000, 2, 16, 1, 0.5},
                                            {96000, 6, 24, 1, 0.5},
                                            {11025, 1, 32, 3, 0.5}};
    for (const WavFormat& format : formats) {
        AudioSource* source = make_source(clip_of(0.2, format));
        source->play();
        EXPECT_TRUE(source->is_playing()) << format.sample_rate << " Hz " << format.channels;
    }
    EXPECT_EQ(count(eng::LogLevel::kError), 0);
}

// Without the fixture's device: the driver names nothing that exists.
TEST_F(AudioTest, UnavailableDriverFallsBackToSilenceWithOneWarning) {
    setenv("SDL_AUDIODRIVER", "nonexistent", 1);
    eng::Audio::init(true);
    // Cleared here because this test uses the plain AudioTest fixture, whose TearDown leaves the
    // variable alone. Init has already read it.
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(eng::Audio::backend().name(), "silent");
    // An assert, since the next line indexes lines_[0] and must not run on an empty list.
    ASSERT_EQ(lines_.size(), 1u);
    EXPECT_EQ(lines_[0].level, eng::LogLevel::kWarning);

    AudioSource* source = make_source(clip_of(0.1));
    source->play();
    frames(4);
    EXPECT_TRUE(source->is_playing()) << "the silent backend keeps the clip's length";
    frame();
    EXPECT_FALSE(source->is_playing());
}

}  // namespace
}  // namespace test
