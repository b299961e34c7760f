/*
 * Drives SoundManager through simulated frames and checks its two kinds of sound: music on one
 * channel owned by the camera, and effects that each get an object of their own. The fixture
 * builds the camera and the manager, registers clips under known ids and collects error lines from
 * the log. Tests then issue requests, advance time and inspect the manager's fields and the audio
 * sources. Stopped sounds fade out, so many checks come in pairs: what changes at once, and what
 * is left after the fade.
 */
#include "audio/sound_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/sound_data.h"
#include "audio/sound_player.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio_wav_writer.h"
#include "engine/engine_fixture.h"
#include "engine/platform/log.h"
#include "engine/render/camera.h"
#include "engine/resources/resource_files.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/time/time.h"

namespace {

constexpr const char* LONG = "Sound/long";    // 10 s: outlives every test
constexpr const char* SHORT = "Sound/short";  // 0.1 s
constexpr const char* OTHER = "Sound/other";  // 10 s

// A scene with a main camera and a started manager holding three registered clips.
class SoundManagerTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // An instance left over from another test would make create_instance refuse to build a new
        // one.
        SoundManager::s_Inst = nullptr;
        SoundData::CACHED_AUDIOS.clear();
        // The sink captures this fixture, so TearDown has to remove it before the fixture goes
        // away.
        eng::Log::set_sink([this](eng::LogLevel level, std::string_view line) {
            if (level == eng::LogLevel::kError) errors_.emplace_back(line);
        });
        camera_ = eng::GameObject::create("Main Camera");
        camera_->set_tag(eng::Camera::MAIN_CAMERA_TAG);
        camera_->add_component<eng::Camera>();
        SoundManager::create_instance();
        mgr_ = SoundManager::s_Inst;
        mgr_->AddClip(LONG, clip(10.0));
        mgr_->AddClip(SHORT, clip(0.1));
        mgr_->AddClip(OTHER, clip(10.0));
        frame();  // the manager's first frame finds the music channel
    }
    void TearDown() override {
        eng::Log::set_sink({});
        SoundData::CACHED_AUDIOS.clear();
        EngineTest::TearDown();
        SoundManager::s_Inst = nullptr;
    }

    static std::shared_ptr<eng::AudioClip> clip(double seconds) {
        // Every clip gets the name "tone", so tests that must tell two pieces apart compare clip
        // pointers.
        return eng::AudioClip::from_wav("tone", test::make_wav_seconds(seconds));
    }
    // Valid once the manager has run its first frame, which SetUp takes care of.
    eng::AudioSource& channel() const { return *mgr_->_CamAudio.get(); }
    // The audio source of the effect player named by handle, or nullptr once it is gone.
    eng::AudioSource* effect_source(const std::string& handle) const {
        // Handles hold a '/', so a path lookup cannot find them: compare names.
        eng::Transform* cam = camera_->transform();
        for (int i = 0; i < cam->child_count(); ++i) {
            eng::GameObject* player = cam->child(i)->game_object();
            // An object waiting to be destroyed counts as gone, so callers need no extra frame.
            if (player->name() == handle && !player->is_destroy_pending()) {
                return player->get_component<eng::AudioSource>();
            }
        }
        return nullptr;
    }
    // A frame is 0.02 s and the count is rounded to the nearest: 0.25 s becomes 13 frames, or 0.26
    // s.
    static void run_seconds(double s) { frames(static_cast<int>(s / 0.02 + 0.5)); }

    eng::GameObject* camera_ = nullptr;
    SoundManager* mgr_ = nullptr;
    std::vector<std::string> errors_;
};

TEST_F(SoundManagerTest, TheMusicChannelIsTheCamerasOwnSource) {
    ASSERT_TRUE(mgr_->_CamAudio);
    EXPECT_EQ(mgr_->_CamAudio.get(), camera_->get_component<eng::AudioSource>());
    EXPECT_TRUE(channel().music_channel());
    EXPECT_FLOAT_EQ(channel().volume(), 1.0f);
}

TEST_F(SoundManagerTest, ASecondCreateIsRefusedAndKeepsTheFirst) {
    SoundManager::create_instance();
    EXPECT_EQ(SoundManager::s_Inst, mgr_);
    // Stops the test before errors_[0] is read from an empty list.
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_EQ(errors_[0], SoundManager::DUPLICATE_CREATE);
}

// One counter serves all ids and both play calls, so the first "other" effect ends in 2, not 0.
TEST_F(SoundManagerTest, EffectHandlesAreTheIdAndAGrowingCounter) {
    const std::string a = mgr_->PlayEffect({0, 0, 0}, LONG, false, 0.6f);
    const std::string b = mgr_->PlayEffect({0, 0, 0}, LONG, false, 0.6f);
    const std::string c = mgr_->PlayEffectAttach(camera_->transform(), OTHER, true, 0.6f);
    EXPECT_EQ(a, "Sound/long0");
    EXPECT_EQ(b, "Sound/long1");
    EXPECT_EQ(c, "Sound/other2");
    EXPECT_TRUE(mgr_->IsPlaying(a) && mgr_->IsPlaying(b) && mgr_->IsPlaying(c));
    frame();
    // Each player is its own object, named by its handle, playing at its volume.
    for (const std::string& h : {a, b, c}) {
        eng::AudioSource* s = effect_source(h);
        ASSERT_NE(s, nullptr) << h;
        EXPECT_TRUE(s->is_playing());
        EXPECT_FLOAT_EQ(s->volume(), 0.6f);
    }
    EXPECT_TRUE(effect_source(c)->loop());
}

TEST_F(SoundManagerTest, NothingPlaysForAnEmptyAnUnknownOrAMutedSound) {
    EXPECT_EQ(mgr_->PlayEffect({0, 0, 0}, "", false, 1.0f), "");
    EXPECT_EQ(mgr_->PlayEffect({0, 0, 0}, "Sound/never_added", false, 1.0f), "");
    mgr_->SetMute(true);
    EXPECT_EQ(mgr_->PlayEffectAttach(camera_->transform(), LONG, false, 1.0f), "");
    EXPECT_TRUE(mgr_->_mapPlayingList.empty());
    // Refused requests do not use up a handle number.
    mgr_->SetMute(false);
    EXPECT_EQ(mgr_->PlayEffect({0, 0, 0}, LONG, false, 1.0f), "Sound/long0");
}

// Two frames are 0.04 s into the 0.1 s clip; ten more bring it to 0.24 s, well past its end.
TEST_F(SoundManagerTest, AFinishedOneShotLeavesThePlayingListAndTheScene) {
    const std::string h = mgr_->PlayEffect({0, 0, 0}, SHORT, false, 1.0f);
    frames(2);
    EXPECT_TRUE(mgr_->IsPlaying(h));
    run_seconds(0.2);
    EXPECT_FALSE(mgr_->IsPlaying(h));
    EXPECT_EQ(effect_source(h), nullptr);
}

TEST_F(SoundManagerTest, StopSoundForgetsAtOnceAndFadesOnRealTime) {
    const std::string h = mgr_->PlayEffectAttach(camera_->transform(), LONG, true, 0.8f);
    frame();
    eng::Time::set_time_scale(0.0f);  // a paused game still finishes its fades
    mgr_->StopSound(h);
    // The handle is forgotten before any frame runs, while the source below is still audible.
    EXPECT_FALSE(mgr_->IsPlaying(h));
    frames(2);  // 0.04 s of the 0.1 s fade
    ASSERT_NE(effect_source(h), nullptr);
    EXPECT_TRUE(effect_source(h)->is_playing());
    // The fade scales the effect's own volume: 0.8 * (1 - 0.04 / 0.1) = 0.48.
    EXPECT_NEAR(effect_source(h)->volume(), 0.8f * 0.6f, 0.02f);
    // Seven frames make 0.14 s, so the fade is over and the player removed.
    frames(5);
    EXPECT_EQ(effect_source(h), nullptr);
}

TEST_F(SoundManagerTest, StopSoundWithAnEmptyOrUnknownHandleChangesNothing) {
    const std::string h = mgr_->PlayEffect({0, 0, 0}, LONG, false, 1.0f);
    mgr_->StopSound("");
    // Well formed but not issued: the one handle given out so far ends in 0.
    mgr_->StopSound("Sound/long7");
    EXPECT_TRUE(mgr_->IsPlaying(h));
    // 0.2 s is longer than an effect fade, so a stop begun by mistake would show in the volume.
    frames(10);
    EXPECT_FLOAT_EQ(effect_source(h)->volume(), 1.0f);
}

TEST_F(SoundManagerTest, MusicStartsOnceAndTheSameRequestDoesNotRestartIt) {
    mgr_->PlayBGM(LONG, true);
    frame();
    ASSERT_TRUE(channel().is_playing());
    EXPECT_EQ(channel().clip()->name(), "tone");
    EXPECT_TRUE(channel().loop());
    EXPECT_EQ(mgr_->_PlayCnt, 1);
    frames(10);
    // About 0.2 s into the piece; a restart would bring the time back near zero and fail the
    // comparison below.
    const double played = channel().time();
    mgr_->PlayBGM(LONG, true);
    frame();
    EXPECT_GT(channel().time(), played);
    EXPECT_EQ(mgr_->_PlayCnt, 1);
}

TEST_F(SoundManagerTest, SwitchingMusicFadesTheOldPieceLinearlyThenStartsTheNewAtFullVolume) {
    mgr_->PlayBGM(LONG, true);
    frame();
    // Taken before the switch, since the clip names are equal.
    const auto old_clip = channel().clip();
    eng::Time::set_time_scale(0.0f);
    mgr_->PlayBGM(OTHER, true);
    run_seconds(0.25);
    EXPECT_EQ(channel().clip(), old_clip);
    // 0.26 s into a half-second fade gives 1 - 0.26 / 0.5 = 0.48, within the tolerance.
    EXPECT_NEAR(channel().volume(), 0.5f, 0.05f);
    // Brings the total to 0.56 s, just past the fade, when the new piece has taken over the
    // channel.
    run_seconds(0.3);
    ASSERT_TRUE(channel().is_playing());
    EXPECT_NE(channel().clip(), old_clip);
    EXPECT_FLOAT_EQ(channel().volume(), 1.0f);
    // Zero means that no music fade is pending.
    EXPECT_EQ(mgr_->_BGMStopCompleteTime, 0.0);
}

TEST_F(SoundManagerTest, StopBgmFadesOutAndNothingFollows) {
    mgr_->PlayBGM(LONG, true);
    frame();
    mgr_->StopBGM();
    run_seconds(0.6);
    EXPECT_FALSE(channel().is_playing());
    EXPECT_TRUE(mgr_->_CurrBGM.empty());
    // More frames after the fade, in which a restart of the stopped piece would show.
    frames(5);
    EXPECT_FALSE(channel().is_playing());
}

TEST_F(SoundManagerTest, AOneShotPieceIsNotRestartedWhenItEnds) {
    mgr_->PlayBGM(SHORT, false);
    frame();
    EXPECT_TRUE(channel().is_playing());
    // Five times the clip's length, so a restart would have raised _PlayCnt.
    run_seconds(0.5);
    EXPECT_FALSE(channel().is_playing());
    EXPECT_EQ(mgr_->_PlayCnt, 1);
}

TEST_F(SoundManagerTest, MuteSilencesEverythingAndUnmuteBringsBackOnlyTheMusic) {
    mgr_->PlayBGM(LONG, true);
    const std::string engine_loop = mgr_->PlayEffectAttach(camera_->transform(), OTHER, true, 0.6f);
    frame();
    mgr_->SetMute(true);
    // Both effects of the mute are checked before a frame runs: the list is emptied and the music
    // silenced immediately.
    EXPECT_TRUE(mgr_->_mapPlayingList.empty());
    EXPECT_FLOAT_EQ(channel().volume(), 0.0f);
    // Muted music keeps running silently; requests while muted are dropped.
    mgr_->PlayBGM(OTHER, true);
    mgr_->StopBGM();
    // Neither muted request got through: the switch would have put OTHER here and the stop would
    // have emptied it.
    EXPECT_EQ(mgr_->_CurrBGM, LONG);
    run_seconds(0.2);
    EXPECT_TRUE(channel().is_playing());
    EXPECT_EQ(effect_source(engine_loop), nullptr);  // faded out by the mute
    mgr_->SetMute(false);
    frame();
    EXPECT_TRUE(channel().is_playing());
    EXPECT_FLOAT_EQ(channel().volume(), 1.0f);
    EXPECT_EQ(mgr_->_CurrBGM, LONG);
    EXPECT_EQ(effect_source(engine_loop), nullptr);  // callers start their loops again
}

TEST_F(SoundManagerTest, MuteCancelsARunningMusicFade) {
    mgr_->PlayBGM(LONG, true);
    frame();
    mgr_->PlayBGM(OTHER, true);
    // 0.1 s into the fade, so the mute arrives while the old piece is partly faded.
    frames(5);
    mgr_->SetMute(true);
    EXPECT_EQ(mgr_->_BGMStopCompleteTime, 0.0);
    mgr_->SetMute(false);
    // Longer than a whole music fade; full volume afterwards shows that the channel was not left
    // at a faded level.
    run_seconds(1.0);
    EXPECT_FLOAT_EQ(channel().volume(), 1.0f);
}

TEST_F(SoundManagerTest, AllStopSoundFadesTheMusicAndEveryEffect) {
    mgr_->PlayBGM(LONG, true);
    const std::string a = mgr_->PlayEffect({0, 0, 0}, LONG, true, 1.0f);
    const std::string b = mgr_->PlayEffect({0, 0, 0}, OTHER, true, 1.0f);
    frame();
    mgr_->AllStopSound();
    EXPECT_TRUE(mgr_->_mapPlayingList.empty());
    // Covers the half-second music fade as well as the shorter one of the effects.
    run_seconds(0.6);
    EXPECT_FALSE(channel().is_playing());
    EXPECT_EQ(effect_source(a), nullptr);
    EXPECT_EQ(effect_source(b), nullptr);
}

TEST_F(SoundManagerTest, AMissingClipIsRegisteredEmptyAndPlaysNothing) {
    eng::ResourceFiles::set_root(std::filesystem::temp_directory_path() / "skiffrun_no_sounds");
    SoundData::load_and_cache("Sound/missing");
    // Put back before the first ASSERT, which could leave the test early and keep the changed root
    // for later ones.
    eng::ResourceFiles::set_root({});
    ASSERT_EQ(SoundData::CACHED_AUDIOS.count("Sound/missing"), 1u);
    EXPECT_EQ(SoundData::CACHED_AUDIOS["Sound/missing"], nullptr);
    // load_and_cache also registers the id with the manager, even when there is no clip behind it.
    ASSERT_EQ(mgr_->_mapSoundClip.count("Sound/missing"), 1u);
    // Drops what the failed load may have logged, so the last check covers the play requests
    // alone.
    errors_.clear();
    const std::string h = mgr_->PlayEffect({0, 0, 0}, "Sound/missing", false, 1.0f);
    // Unlike an unknown id, a registered one gets a handle even with an empty clip; the next
    // frames take it off the playing list.
    EXPECT_FALSE(h.empty());
    frames(2);
    EXPECT_FALSE(mgr_->IsPlaying(h));
    mgr_->PlayBGM("Sound/missing", true);
    frames(3);
    EXPECT_FALSE(channel().is_playing());
    EXPECT_TRUE(errors_.empty());
}

TEST_F(SoundManagerTest, ThePackagedSoundsAllLoadOnce) {
    SoundData::preacache_sound();
    // SetUp emptied the cache, so equal sizes mean one entry per listed sound.
    ASSERT_EQ(SoundData::CACHED_AUDIOS.size(), SoundData::ALL_SOUNDS.size());
    for (const char* id : SoundData::ALL_SOUNDS) {
        const auto& clip = SoundData::CACHED_AUDIOS[id];
        ASSERT_NE(clip, nullptr) << id;
        EXPECT_GT(clip->length(), 0.0) << id;
        EXPECT_EQ(mgr_->_mapSoundClip[id]._Clip, clip) << id;
    }
    const auto first = SoundData::CACHED_AUDIOS[SoundData::JUMP];
    SoundData::preacache_sound();
    // The same pointer after a second call shows that the clip was kept and not loaded again.
    EXPECT_EQ(SoundData::CACHED_AUDIOS[SoundData::JUMP], first);
    EXPECT_TRUE(errors_.empty());
}

}  // namespace
