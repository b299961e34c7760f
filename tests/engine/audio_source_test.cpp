// AudioSource on the silent backend: positions follow real time exactly as a device plays.
#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "audio_fixture.h"
#include "engine/time/time.h"

namespace test {
namespace {

using eng::AudioSource;

// One row of the table below. The frame count is the length divided by 0.02 s, rounded up: 0.11 s
// is 5.5 frames, so it ends in the sixth.
struct OneShotCase {
    const char* name;
    double length;     // seconds
    int frames;        // 0.02 s frames until it has ended
    float time_scale;  // game time must not matter
};

class AudioOneShotTest : public AudioTest, public ::testing::WithParamInterface<OneShotCase> {};

// The clip must still play one frame before the expected end and be over one frame later, which
// pins the end to a single frame. For the row with one frame the first check comes straight after
// play(), at position 0.
TEST_P(AudioOneShotTest, EndsOnceItsLengthOfRealTimeHasPassedAndNotBefore) {
    const OneShotCase& c = GetParam();
    eng::Time::set_time_scale(c.time_scale);
    AudioSource* source = make_source(clip_of(c.length, {.sample_rate = 10000}));
    source->play();
    ASSERT_TRUE(source->is_playing());
    frames(c.frames - 1);
    EXPECT_TRUE(source->is_playing()) << "ended early";
    // While it plays, the position is the real time passed: 0.08 s after four frames in the
    // five-frame rows, whatever the time scale.
    EXPECT_NEAR(source->time(), 0.02 * (c.frames - 1), 1e-9);
    frame();
    EXPECT_FALSE(source->is_playing()) << "still playing after its length";
    // An ended source reports position 0, not its length.
    EXPECT_EQ(source->time(), 0.0);
    EXPECT_EQ(eng::Audio::backend().voice_count(), 0u) << "an ended voice must be dropped";
}

// GoogleTest finds this by argument-dependent lookup and prints the case name in failure messages.
// It has to stay in the namespace of OneShotCase.
void PrintTo(const OneShotCase& c, std::ostream* os) {
    *os << c.name;
}

// The last argument turns each case's name into a test name suffix, so names must be unique and
// hold only letters and digits. In FiftySumsOfAFrame, 0.02 has no exact binary form and fifty
// additions may miss 1.0 by a rounding error, yet the end must still fall on frame 50.
INSTANTIATE_TEST_SUITE_P(Lengths, AudioOneShotTest,
                         ::testing::Values(OneShotCase{"EndsOnAFrameEdge", 0.1, 5, 1.0f},
                                           OneShotCase{"EndsInsideAFrame", 0.11, 6, 1.0f},
                                           OneShotCase{"ShorterThanAFrame", 0.005, 1, 1.0f},
                                           OneShotCase{"FiftySumsOfAFrame", 1.0, 50, 1.0f},
                                           OneShotCase{"GamePaused", 0.1, 5, 0.0f},
                                           OneShotCase{"GameSpedUp", 0.1, 5, 3.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Play is called from an update in the third frame, and that same frame's 0.02 s already counts.
// Frames 3 to 7 make up the 0.1 s: 0.02 after the first three, 0.08 after three more, and the end
// one frame later.
TEST_F(AudioTest, StartedDuringUpdateCountsFromThatFrame) {
    AudioSource* source = make_source(clip_of(0.1));
    auto* trigger = source->game_object()->add_component<Recorder>("trigger");
    trigger->on_update = [source](Recorder&) {
        if (eng::Time::frame_count() == 3) source->play();
    };
    frames(3);
    EXPECT_NEAR(source->time(), 0.02, 1e-9);
    frames(3);
    EXPECT_TRUE(source->is_playing());
    frame();
    EXPECT_FALSE(source->is_playing());
}

TEST_F(AudioTest, LoopPlaysUntilStoppedAndWrapsItsPosition) {
    AudioSource* source = make_source(clip_of(0.1));
    source->set_loop(true);
    source->play();
    // Eleven full lengths take 1.1 s of the 1.14 s, which leaves a position of 0.04 s.
    frames(57);  // 1.14 s: past eleven lengths
    EXPECT_TRUE(source->is_playing());
    EXPECT_NEAR(source->time(), 0.04, 1e-6);
    source->stop();
    EXPECT_FALSE(source->is_playing());
    // One more frame shows that a stopped loop does not start again by itself.
    frame();
    EXPECT_FALSE(source->is_playing());

    source->set_loop(false);
    source->play();
    EXPECT_EQ(source->time(), 0.0) << "play starts from the beginning";
    frames(5);
    EXPECT_FALSE(source->is_playing()) << "loop off applies from the next play";
}

// Eight frames are 0.16 s, longer than the clip, so it can still be playing only if the second
// play() went back to 0. The voice count of one shows that the restart replaced the old voice and
// did not add a second.
TEST_F(AudioTest, PlayWhilePlayingRestartsFromTheBeginning) {
    AudioSource* source = make_source(clip_of(0.1));
    source->play();
    frames(4);
    source->play();
    frames(4);
    EXPECT_TRUE(source->is_playing());
    EXPECT_EQ(eng::Audio::backend().voice_count(), 1u);
}

// Playing time adds up to 0.04 s before the pause and 0.08 s after two resumed frames, and the
// next frame ends the 0.1 s clip. The twenty paused frames, 0.4 s, must add nothing. A paused
// source answers false to is_playing().
TEST_F(AudioTest, PauseHoldsThePositionAndUnpauseResumesIt) {
    AudioSource* source = make_source(clip_of(0.1));
    source->play();
    frames(2);
    source->pause();
    EXPECT_FALSE(source->is_playing());
    EXPECT_TRUE(source->is_paused());
    frames(20);
    EXPECT_NEAR(source->time(), 0.04, 1e-9);
    source->unpause();
    frames(2);
    EXPECT_TRUE(source->is_playing());
    frame();
    EXPECT_FALSE(source->is_playing());
}

TEST_F(AudioTest, VolumeIsClampedAndReachesThePlayingVoiceAtOnce) {
    AudioSource* source = make_source(clip_of(1.0));
    source->play();
    // Values are limited to 0 to 1. NaN needs its own rule because every ordered comparison with
    // it is false, so a plain clamp would let it through; here it has to become 0.
    const std::vector<std::pair<float, float>> cases = {
        {0.5f, 0.5f},
        {-1.0f, 0.0f},
        {2.0f, 1.0f},
        {0.0f, 0.0f},
        {1.0f, 1.0f},
        {std::numeric_limits<float>::quiet_NaN(), 0.0f},
        {std::numeric_limits<float>::infinity(), 1.0f}};
    for (const auto& [asked, expected] : cases) {
        source->set_volume(asked);
        EXPECT_EQ(source->volume(), expected) << asked;
        // Asked with no frame in between, so the setter itself must pass the limited value to the
        // voice.
        EXPECT_EQ(eng::Audio::backend().volume(source->voice()), expected) << asked;
    }
}

// Eleven steps from 1.0 down to 0.0 take 0.22 s of a 1 s clip, so the voice exists throughout. The
// last step also shows that volume 0 does not end it.
TEST_F(AudioTest, FadeBySettingVolumeEveryFrame) {
    AudioSource* source = make_source(clip_of(1.0));
    source->play();
    for (int i = 10; i >= 0; --i) {
        source->set_volume(static_cast<float>(i) / 10.0f);
        frame();
        EXPECT_FLOAT_EQ(*eng::Audio::backend().volume(source->voice()), i / 10.0f);
    }
}

// Mute and volume are kept apart. A volume set while muted is remembered but not heard, so
// unmuting brings back 0.8, the newest value, and not the 0.6 from before.
TEST_F(AudioTest, MuteSilencesTheVoiceAndKeepsTheVolume) {
    AudioSource* source = make_source(clip_of(1.0));
    source->set_volume(0.6f);
    source->set_mute(true);
    source->play();
    EXPECT_TRUE(source->is_playing()) << "muted sources still play, silently";
    EXPECT_EQ(eng::Audio::backend().volume(source->voice()), 0.0f);
    source->set_volume(0.8f);
    EXPECT_EQ(eng::Audio::backend().volume(source->voice()), 0.0f);
    source->set_mute(false);
    EXPECT_FLOAT_EQ(*eng::Audio::backend().volume(source->voice()), 0.8f);
}

// Deactivating the object ends the sound instead of pausing it. After ten frames the position was
// 0.2 s, and it is back at 0 when the object becomes active again.
TEST_F(AudioTest, PlayOnAwakeStartsWhenEnabledAndStopsWhenDisabled) {
    AudioSource* on = make_source(clip_of(1.0), true);
    AudioSource* off = make_source(clip_of(1.0), false);
    EXPECT_TRUE(on->is_playing());
    EXPECT_FALSE(off->is_playing());

    frames(10);
    on->game_object()->set_active(false);
    EXPECT_FALSE(on->is_playing());
    on->game_object()->set_active(true);
    EXPECT_TRUE(on->is_playing());
    EXPECT_EQ(on->time(), 0.0) << "re-enabling starts over";
}

// The clone takes over the settings, here play-on-awake and the volume of 0.3, but not the
// playback state: it starts at 0 while the original is 0.1 s in, with a voice of its own.
TEST_F(AudioTest, TemplateCopyPlaysOnAwakeWithItsOwnVoice) {
    AudioSource* original = make_source(clip_of(1.0), true);
    original->set_volume(0.3f);
    frames(5);
    auto* copy_object = eng::GameObject::create("copy");
    // Adding a ready-made component returns the base type, hence the cast.
    auto* copy = static_cast<AudioSource*>(copy_object->add_component(original->clone()));
    EXPECT_TRUE(copy->is_playing());
    EXPECT_EQ(copy->time(), 0.0);
    EXPECT_NE(copy->voice(), original->voice());
    EXPECT_FLOAT_EQ(*eng::Audio::backend().volume(copy->voice()), 0.3f);
}

TEST_F(AudioTest, ClipThatFailedToLoadPlaysNothing) {
    AudioSource* source = make_source(eng::AudioClip::load("Sound/Missing"), true);
    // The single error comes from the failed load. The play-on-awake attempt that follows must not
    // log a second one.
    EXPECT_EQ(count(eng::LogLevel::kError), 1);
    source->play();
    frame();
    EXPECT_FALSE(source->is_playing());
    EXPECT_EQ(source->time(), 0.0);
    EXPECT_EQ(eng::Audio::backend().voice_count(), 0u);
}

// make_wav(0) writes a complete header with a data chunk of size 0, so this file is well formed
// but has no samples to play.
TEST_F(AudioTest, EmptyClipPlaysNothing) {
    AudioSource* source = make_source(eng::AudioClip::from_wav("silence", make_wav(0)), true);
    EXPECT_FALSE(source->is_playing());
}

TEST_F(AudioTest, NewClipOrDestroyStopsTheVoice) {
    AudioSource* source = make_source(clip_of(1.0));
    source->play();
    // Changing the clip drops the voice at once, and the new clip waits for its own play().
    source->set_clip(clip_of(2.0));
    EXPECT_FALSE(source->is_playing());
    EXPECT_EQ(eng::Audio::backend().voice_count(), 0u);

    source->play();
    eng::destroy(source->game_object());
    // Destruction is carried out at the end of the frame, so the voice count is read only after
    // one has run.
    frame();
    EXPECT_EQ(eng::Audio::backend().voice_count(), 0u);
}

// A sound on an inactive object is refused with a warning, not kept for when the object becomes
// active.
TEST_F(AudioTest, PlayOnAnInactiveObjectWarnsAndPlaysNothing) {
    AudioSource* source = make_source(clip_of(1.0));
    source->game_object()->set_active(false);
    source->play();
    EXPECT_FALSE(source->is_playing());
    EXPECT_EQ(count(eng::LogLevel::kWarning), 1);
}

// Asking for no device is a choice, so it logs nothing. The same silent backend chosen because a
// driver could not open logs one warning.
TEST_F(AudioTest, HeadlessInitIsSilentWithoutAWord) {
    eng::Audio::init(false);
    EXPECT_EQ(eng::Audio::backend().name(), "silent");
    EXPECT_FALSE(eng::Audio::backend().has_device());
    EXPECT_TRUE(lines_.empty());
}

}  // namespace
}  // namespace test

namespace test {
namespace {

// A full-screen ad holds every voice, the ones started meanwhile too, and gives each back its
// own pause when it lets go.
TEST_F(AudioTest, HoldingAllVoicesStopsThemAndReleasingKeepsEachOwnPause) {
    AudioSource* music = make_source(clip_of(1.0));
    AudioSource* paused = make_source(clip_of(1.0));
    music->play();
    paused->play();
    paused->pause();
    frames(5);
    // The hold lies on top of each voice's own pause. The ten held frames leave the music at the
    // 0.1 s it had reached, and a voice started now stays at 0.
    eng::Audio::backend().set_all_paused(true);
    AudioSource* late = make_source(clip_of(1.0));
    late->play();
    frames(10);
    EXPECT_NEAR(music->time(), 0.1, 1e-9) << "held";
    EXPECT_NEAR(late->time(), 0.0, 1e-9) << "started while held";
    // Five frames after release the music is at 0.2 s and the late voice at 0.1 s. The source
    // paused by its owner stays paused at 0.
    eng::Audio::backend().set_all_paused(false);
    frames(5);
    EXPECT_NEAR(music->time(), 0.2, 1e-9);
    EXPECT_NEAR(late->time(), 0.1, 1e-9);
    EXPECT_TRUE(paused->is_paused());
    EXPECT_NEAR(paused->time(), 0.0, 1e-9);
}

}  // namespace
}  // namespace test
