// Animation events reach the game through AniEventReceiver: the grade popup's clip ends the
// popup on the real boat, the level-up box's bounces play softer and softer drops.
#include "core/ani_event_receiver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/sound_data.h"
#include "audio/sound_manager.h"
#include "audio/sound_player.h"
#include "core/game_components.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/engine_fixture.h"
#include "engine/platform/log.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/resources/engine_components.h"
#include "engine/resources/instantiate.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "sim/boat_controller.h"

namespace {

class AniEventReceiverTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Both registrations come before a template is loaded, because the templates carry engine
        // components as well as game ones such as AniEventReceiver.
        eng::register_engine_components();
        register_game_components();
        SoundManager::s_Inst = nullptr;
        eng::Log::set_sink([this](eng::LogLevel level, std::string_view line) {
            // Warnings count as problems too, so a test can demand a silent log.
            if (level != eng::LogLevel::kInfo) problems_.emplace_back(line);
        });
    }
    void TearDown() override {
        eng::Log::set_sink({});
        EngineTest::TearDown();
        SoundManager::s_Inst = nullptr;
    }
    // An active copy of a packaged template.
    static eng::GameObject* spawn(const char* path) {
        auto t = eng::Resources::load_prefab(path);
        // Null lets the calling test fail on its own ASSERT instead of crashing here.
        if (!t) return nullptr;
        eng::GameObject* copy = eng::instantiate(t);
        copy->set_active(true);
        return copy;
    }

    std::vector<std::string> problems_;
};

TEST_F(AniEventReceiverTest, TheEndOfTheGradeClipEndsThePopupOnTheBoat) {
    eng::GameObject* boat = spawn("Prefab/boat/boat_root");
    ASSERT_NE(boat, nullptr);
    auto* controller = boat->add_component<BoatController>();
    controller->attach_effects(nullptr, nullptr, nullptr, nullptr);  // the popups take slots 4-7
    eng::GameObject* popup = boat->find("goodjob");
    ASSERT_NE(popup, nullptr);
    // The receiver finds the controller even though it was added after the template was copied.
    EXPECT_EQ(popup->get_component<AniEventReceiver>()->boat_.get(), controller);
    auto* ani = popup->get_component<eng::Animator>();
    ani->set_enabled(true);
    ASSERT_TRUE(ani->play("goodjob"));
    // Switched on by hand, so that the end event has something visible to switch off.
    popup->find("perfect")->set_active(true);
    frames(45);  // 0.9 s of the 1 s clip
    EXPECT_TRUE(ani->enabled());
    // 55 frames make 1.1 s, past the end of the clip where the event fires.
    frames(10);
    EXPECT_FALSE(ani->enabled());
    EXPECT_FALSE(popup->find("perfect")->active_self());
}

TEST_F(AniEventReceiverTest, WithoutABoatTheEndEventIsHarmless) {
    eng::GameObject* boat = spawn("Prefab/boat/boat_root");
    ASSERT_NE(boat, nullptr);
    auto* ani = boat->find("goodjob")->get_component<eng::Animator>();
    ani->set_enabled(true);
    ASSERT_TRUE(ani->play("goodjob"));
    // 1.2 s also passes the end of the clip. With no controller on the boat nobody ends the popup,
    // so the animator stays enabled and nothing is logged.
    frames(60);
    EXPECT_TRUE(ani->enabled());
    EXPECT_TRUE(problems_.empty());
}

TEST_F(AniEventReceiverTest, EachBoxBounceDropsQuieterByItsCount) {
    auto* cam = eng::GameObject::create("Main Camera");
    cam->set_tag(eng::Camera::MAIN_CAMERA_TAG);
    cam->add_component<eng::Camera>();
    SoundManager::create_instance();
    frame();
    SoundData::CACHED_AUDIOS.clear();
    // The manager must exist by now, since loading also registers the clip with it.
    SoundData::load_and_cache(SoundData::LEVEL_UP_BOUNCE);
    eng::GameObject* show = spawn("effect/level_up");
    ASSERT_NE(show, nullptr);
    ASSERT_TRUE(show->find("box")->get_component<eng::Animator>()->play("bounce"));
    std::vector<float> volumes;
    // 150 frames are 3 s, time enough for all three bounces.
    for (int i = 0; i < 150; ++i) {
        frame();
        for (auto& [handle, player] : SoundManager::s_Inst->_mapPlayingList) {
            auto* source = player->get_component<eng::AudioSource>();
            // The last character of a handle is its counter, so a player is recorded in the first
            // frame it is seen and skipped while it plays on: handle 0 needs an empty list, handle
            // 1 a list of one. This works for counters of a single digit.
            if (source && volumes.size() < static_cast<size_t>(handle.back() - '0') + 1) {
                volumes.push_back(source->volume());
            }
        }
    }
    ASSERT_EQ(volumes.size(), 3u);
    // The full volume of 0.6 is divided by the bounce count: 0.6 / 1, 0.6 / 2, 0.6 / 3.
    EXPECT_FLOAT_EQ(volumes[0], 0.6f);
    EXPECT_FLOAT_EQ(volumes[1], 0.3f);
    EXPECT_FLOAT_EQ(volumes[2], 0.2f);
    SoundData::CACHED_AUDIOS.clear();
}

TEST_F(AniEventReceiverTest, ACountBelowOneStillPlaysAtMostTheFullBounceVolume) {
    auto* cam = eng::GameObject::create("Main Camera");
    cam->set_tag(eng::Camera::MAIN_CAMERA_TAG);
    cam->add_component<eng::Camera>();
    SoundManager::create_instance();
    // Registered directly, without going through the SoundData cache, so there is nothing to clear
    // at the end.
    SoundManager::s_Inst->AddClip(SoundData::LEVEL_UP_BOUNCE,
                                  eng::AudioClip::load(SoundData::LEVEL_UP_BOUNCE));
    frame();
    auto* receiver = eng::GameObject::create("box")->add_component<AniEventReceiver>();
    // Calls the event handler without an animation. Dividing by a count of zero would give no
    // usable volume, so the result must match that of the first bounce.
    receiver->on_level_up_box_bounce(0);
    frame();
    ASSERT_EQ(SoundManager::s_Inst->_mapPlayingList.size(), 1u);
    auto& player = SoundManager::s_Inst->_mapPlayingList.begin()->second;
    EXPECT_FLOAT_EQ(player->get_component<eng::AudioSource>()->volume(), 0.6f);
}

}  // namespace
