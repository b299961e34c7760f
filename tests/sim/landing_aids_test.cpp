// Landing aids: the balance rating and tint tables, the guide's pulse, and the water plane's
// idle water, flight guides and reward for a balanced contact.
#include <memory>
#include <string>
#include <vector>

#include "core/def.h"
#include "core/formula.h"
#include "core/setup.h"
#include "data/json_data_mgr.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/text.h"
#include "services/hly_helper.h"
#include "sim/balance_guide.h"
#include "sim/boat_buttom.h"
#include "sim_fixture.h"
#include "ui/in_game_ui_mgr.h"
#include "ui/top_pannel_ui.h"

namespace {

using eng::GameObject;

// Checks the landing aids from the bare calculation up to what shows on screen. The plain tests
// turn an attitude into a rating, then a rating into a tint and a balanced flag. The fixture tests
// place a boat by script, tilt it through its skin child, run fixed 0.02 s frames and read the
// guide, the bonus label, the water plane and the player's gold. Parts are wired by hand after
// they are added, so the wiring has to be done before the first frame or bounce.
TEST(BalanceRating, FollowsPitchRollAndTurnRound) {
    const struct {
        // The expected ratings follow 1 - (pitch + roll) / 180, each tilt measured the short way
        // round and capped at 90. So 315 counts as 45 and gives 0.75, 30 with 30 gives 2/3, and
        // 200 becomes 160, is capped at 90 and gives 0.5. A turn of 91 drops the rating to 0,
        // while 90 or -90 costs nothing.
        glm::vec3 euler;
        float rating;
    } cases[] = {
        {{0, 0, 0}, 1.0f},       {{45, 0, 0}, 0.75f},       {{315, 0, 0}, 0.75f},
        {{0, 0, 90}, 0.5f},      {{0, 0, 200}, 0.5f},       {{90, 0, 0}, 0.5f},
        {{30, 0, 30}, 2.0f / 3}, {{350, 0, 0}, 17.0f / 18}, {{0, 180, 0}, 0.0f},
        {{0, 91, 0}, 0.0f},      {{0, 90, 0}, 1.0f},        {{0, -90, 45}, 0.75f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(BalanceGuide::get_balance_range_by_euler(c.euler), c.rating, 1e-5f)
            << c.euler.x << "," << c.euler.y << "," << c.euler.z;
    }
}

TEST(BalanceRating, ReadsTheWorldAttitude) {
    // No fixture here, so the test empties the engine itself, before and after.
    eng::Engine::reset_for_tests();
    GameObject* root = GameObject::create("boat_root");
    GameObject* model = GameObject::create("model");
    model->transform()->set_parent(root->transform(), false);
    root->transform()->set_local_euler_angles({45, 0, 0});
    EXPECT_NEAR(BalanceGuide::get_boat_balance_range(*model->transform()), 0.75f, 1e-4f);
    // The child's -45 cancels the root's 45. Reading the local angles alone would give 0.75 here
    // and 1.0 above, so the pair of checks tells world attitude from local.
    model->transform()->set_local_euler_angles({-45, 0, 0});
    EXPECT_NEAR(BalanceGuide::get_boat_balance_range(*model->transform()), 1.0f, 1e-4f);
    eng::Engine::reset_for_tests();
}

TEST(BalanceRating, TintStepsAtTheirEdges) {
    ::Setup s;
    // The red channel numbers each colour from 1 to 5, so comparing x alone shows which one was
    // picked.
    s.BOUNCE_LV_1_COLOR = {1, 0, 0, 1};
    s.BOUNCE_LV_2_COLOR = {2, 0, 0, 1};
    s.BOUNCE_LV_3_COLOR = {3, 0, 0, 1};
    s.BOUNCE_LV_4_COLOR = {4, 0, 0, 1};
    s.BOUNCE_LV_FAIL_COLOR = {5, 0, 0, 1};
    const struct {
        float rating;
        float tint;
        bool balanced;
    } cases[] = {{1.0f, 1, true},  {0.8f, 1, true},     {0.7999f, 2, false},
                 {0.6f, 2, false}, {0.5999f, 3, false}, {0.4f, 3, false},
                 {0.2f, 4, false}, {0.1999f, 5, false}, {0.0f, 5, false}};
    for (const auto& c : cases) {
        // Starts as the opposite of the expected value, so a call that left the flag unwritten
        // would fail.
        bool balanced = !c.balanced;
        EXPECT_EQ(BalanceGuide::get_balance_color(s, c.rating, balanced).x, c.tint) << c.rating;
        EXPECT_EQ(balanced, c.balanced) << c.rating;
    }
}

class LandingAidsTest : public simtest::SimTest {
protected:
    void SetUp() override {
        SimTest::SetUp();
        om = make_object_mgr();
        mgr = make_session(eGameState::kResult);
        mgr->set_enabled(false);  // the states are only read here; the boat follows a script
        boat = make_boat(mgr);
        // Without this the boat would fall during the frames and leave the heights the tests set.
        boat->rb_->set_use_gravity(false);
        model = GameObject::create("skin");
        model->transform()->set_parent(boat->transform(), false);
        boat->skin_obj_ = model;
    }
    void TearDown() override {
        // The listener may hold a reference to a vector local to the test body, which is gone by
        // now, so it is dropped before the engine is reset.
        HLY_Helper::set_event_listener({});
        JsonDataMgr::inst_.reset();
        SimTest::TearDown();
    }

    // The balance guide with its two rings, wired as the template wires it.
    struct Guide {
        GameObject* object;
        GameObject* inner;
        GameObject* outer;
        eng::MeshRenderer* ring;
    };
    // The fields are set only after the component is added, so callers must not run a frame in
    // between. The result unpacks in field order: guide, inner, outer, ring.
    static Guide make_guide() {
        GameObject* guide_go = GameObject::create("balance_guide");
        GameObject* inner = GameObject::create("in");
        GameObject* outer = GameObject::create("out");
        inner->transform()->set_parent(guide_go->transform(), false);
        outer->transform()->set_parent(guide_go->transform(), false);
        auto* ring = outer->add_component<eng::MeshRenderer>("quad");
        BalanceGuide* guide = guide_go->add_component<BalanceGuide>();
        guide->in_rotate_obj_ = inner->transform();
        guide->out_fix_material_ = ring;
        guide->out_fix_obj_ = outer;
        return {guide_go, inner, outer, ring};
    }

    ObjectMgr* om = nullptr;
    InGameMgr* mgr = nullptr;
    BoatController* boat = nullptr;
    GameObject* model = nullptr;
};

TEST_F(LandingAidsTest, GuideTintsAndPulsesWhileBalanced) {
    const auto [guide_go, inner, outer, ring] = make_guide();

    boat->transform()->set_local_position({0, 6, 40});
    model->transform()->set_local_euler_angles({0, 0, 10});
    frames(2);
    EXPECT_EQ(guide_go->transform()->local_position(), glm::vec3(0, 6, 40));
    // The dot product of two unit quaternions is 1 when they are the same rotation, so the inner
    // ring must copy the boat model's attitude.
    EXPECT_NEAR(glm::dot(inner->transform()->rotation(), model->transform()->rotation()), 1.0f,
                1e-5f);
    EXPECT_TRUE(eng::is_tweening(*outer->transform())) << "balanced: the ring pulses";
    frames(10);
    EXPECT_GT(outer->transform()->local_scale().x, 1.0f);

    model->transform()->set_local_euler_angles({0, 0, 80});  // rating 0.56
    frames(6);
    EXPECT_FALSE(eng::is_tweening(*outer->transform()));
    EXPECT_EQ(outer->transform()->local_scale(), glm::vec3(1.0f));
    // A roll of 80 rates 1 - 80 / 180, about 0.56, which falls in the third step, from 0.4 up to
    // 0.6.
    EXPECT_EQ(ring->color(BalanceGuide::TINT_COLOR_NAME), ::Setup().BOUNCE_LV_3_COLOR);
}

TEST_F(LandingAidsTest, BonusLabelNamesThePayoutAndGoesWithTheGuide) {
    auto* hub = GameObject::create("InGameUIMgr")->add_component<InGameUIMgr>();
    GameObject* label_go = GameObject::create("balance_bonus_gold");
    auto* label = label_go->add_component<eng::Text>();
    label->set_text("+0");
    label_go->set_active(false);
    hub->balance_bonus_gold_ = label;
    const Guide guide = make_guide();

    boat->transform()->set_local_position({0, 6, 40});
    model->transform()->set_local_euler_angles({0, 0, 80});  // not balanced
    frames(2);
    EXPECT_FALSE(label_go->active_self());

    model->transform()->set_local_euler_angles({0, 0, 5});
    frames(6);
    ASSERT_TRUE(label_go->active_self());
    EXPECT_EQ(label->text(), "+" + std::to_string(Formula::balance_landing_bonus()));

    // Still balanced as the boat comes down and the guide is put away.
    guide.object->set_active(false);
    // No frame runs between the two lines, so the label must be hidden by the guide's deactivation
    // itself, not by a later update.
    EXPECT_FALSE(label_go->active_self());
}

TEST_F(LandingAidsTest, BalancedContactPaysFlashesAndStopsEveryTween) {
    JsonDataMgr::inst_ = std::make_unique<JsonDataMgr>();
    const int64_t gold0 = JsonDataMgr::inst_->user_.gold();
    add_template(*om, Def::COIN_EFF_2);
    GameObject* plane = GameObject::create("boat_buttom");
    auto* water = plane->add_component<eng::MeshRenderer>("plane");
    const glm::vec4 own{0.1f, 0.2f, 0.9f, 1.0f};
    water->set_color(BoatButtom::WATER_COLOR_NAME, own);
    BoatButtom* buttom = plane->add_component<BoatButtom>();
    buttom->water_ren_ = water;
    buttom->awake();  // wired after creation, as a scene document would have it
    buttom->set_boat(boat->transform());
    std::vector<std::string> grades;
    HLY_Helper::set_event_listener([&](const std::string& name, const HLY_Helper::EventParams& p) {
        if (name == "Game_Landing") grades.push_back(p.at(0).first + "=" + p.at(0).second);
    });
    GameObject* busy = GameObject::create("gauge");
    // A five second tween on an object unrelated to the boat or the water: it can only have ended
    // by the check below if the bounce stops tweens everywhere.
    eng::do_scale(*busy->transform(), 2.0f, 5.0f);
    auto* hub = GameObject::create("InGameUIMgr")->add_component<InGameUIMgr>();
    hub->top_ = GameObject::create("Top")->add_component<TopPannelUI>();
    hub->update_top_ui_info();

    // 0.8 is the lowest balanced rating; the 0.79 further down is just under it and must pay
    // nothing.
    buttom->on_water_bounce_event(0.8f);
    EXPECT_FALSE(eng::is_tweening(*busy->transform()));
    EXPECT_EQ(JsonDataMgr::inst_->user_.gold(), gold0 + 100) << "level 0, default reward";
    EXPECT_EQ(hub->top_->target_gold_, gold0 + 100) << "the top panel counts the bonus in";
    EXPECT_EQ(water->color(BoatButtom::WATER_COLOR_NAME), ::Setup().BOUNCE_BALANCE_COLOR);
    GameObject* burst = boat->game_object()->find_in_descendants(Def::COIN_EFF_2);
    ASSERT_NE(burst, nullptr) << "the coin burst plays on the boat";
    EXPECT_TRUE(burst->active_self());
    // 0.4 s, enough for the flash to end and the plane's own colour to return exactly.
    frames(20);
    EXPECT_EQ(water->color(BoatButtom::WATER_COLOR_NAME), own);

    buttom->on_water_bounce_event(0.79f);
    EXPECT_EQ(JsonDataMgr::inst_->user_.gold(), gold0 + 100);
    EXPECT_EQ(grades, (std::vector<std::string>{"LandingGrade=Balance", "LandingGrade=Falied"}));
}

TEST_F(LandingAidsTest, PlaneFollowsWithIdleWaterAndFlightGuides) {
    GameObject* plane = GameObject::create("boat_buttom");
    GameObject* idle = GameObject::create("idle");
    idle->transform()->set_parent(plane->transform(), false);
    BoatButtom* buttom = plane->add_component<BoatButtom>();
    buttom->idle_effect_ = idle;
    buttom->set_boat(boat->transform());
    GameObject* guide = GameObject::create("balance_guide");
    guide->set_active(false);
    // A bare object without the guide component, so only its active flag is under test.
    om->balance_guide_ = guide;

    // Speed per frame of travel, height and state against what shows.
    const struct {
        // Idle water needs more than a low speed: it shows at 10 while playing near the water, but
        // not at 5 when the boat is 6 up or the taps are over. The guides need both the end of the
        // taps and height: 3 is too low, 6 is enough.
        const char* name;
        eGameState state;
        float height;
        float speed;
        bool idle;
        bool guides;
    } cases[] = {
        {"resting in the lobby", eGameState::kReady, 0.0f, 0.0f, true, false},
        {"slow", eGameState::kPlay, 1.0f, 10.0f, true, false},
        {"fast", eGameState::kPlay, 0.0f, 30.0f, false, false},
        {"low after the last tap", eGameState::kInputEnd, 3.0f, 5.0f, false, false},
        {"high after the last tap", eGameState::kInputEnd, 6.0f, 5.0f, false, true},
        {"high during taps", eGameState::kPlay, 6.0f, 5.0f, false, false},
    };
    // Carried over from case to case, so that no case begins with a jump back along z that could
    // pass for speed. At speed 30 each frame adds 30 * 0.02 = 0.6.
    float z = 0.0f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mgr->game_state_ = c.state;
        for (int i = 0; i < 6; ++i) {
            z += c.speed * static_cast<float>(simtest::FRAME);
            boat->transform()->set_local_position({2.0f, c.height, z});
            frame();
        }
        EXPECT_EQ(idle->active_self(), c.idle);
        EXPECT_EQ(guide->active_self(), c.guides);
        // The plane takes x and z from the boat but stays at height 0, even with the boat 6 up.
        EXPECT_EQ(plane->transform()->position(), glm::vec3(2.0f, 0.0f, z));
    }
}

}  // namespace
