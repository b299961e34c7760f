// The gear gauge: grades at the zone edges, drain time per gear, zones clipped to the needle,
// the tap counter and the camera punch by grade.
#include "sim/boat_gear_ui.h"

#include <cmath>
#include <string>
#include <vector>

#include "core/setup.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "services/hly_helper.h"
#include "sim/cam_script.h"
#include "sim_fixture.h"

namespace {

using eng::GameObject;
using eng::Image;

// The gauge is wired by hand to bare objects, so a test can read back what it draws. A test starts
// a gear with set_next_gear, then lets frames drain it or places the fill through grade_at.
class GearGaugeTest : public simtest::SimTest {
protected:
    void SetUp() override {
        SimTest::SetUp();
        GameObject* root = GameObject::create("gear");
        gauge = root->add_component<BoatGearUI>();
        input = child("input")->add_component<Image>();
        crazy = child("crazy")->add_component<Image>();
        perfect = child("perfect")->add_component<Image>();
        arrow = child("arrow")->transform();
        particle = child("limit_particle");
        info = child("gear_info")->add_component<eng::Text>();
        gauge->img_input_ = input;
        gauge->img_crazy_ = crazy;
        gauge->img_perfect_ = perfect;
        gauge->input_arrow_ = arrow;
        gauge->limit_particle_ = particle;
        gauge->gear_info_ = info;
    }
    GameObject* child(const char* name) {
        GameObject* go = GameObject::create(name);
        go->transform()->set_parent(gauge->transform(), false);
        return go;
    }
    // Places the needle at fill and grades a tap there, skipping the drain. The grade starts as
    // kError, so a call that leaves it untouched matches none of the expected grades. Grading also
    // stops the gauge, so a test that needs it running again calls set_next_gear.
    eInputResult grade_at(float fill, float* accel = nullptr) {
        input->set_fill_amount(fill);
        eInputResult r = eInputResult::kError;
        const float a = gauge->get_gear_vaule(r);
        if (accel) *accel = a;
        return r;
    }

    BoatGearUI* gauge = nullptr;
    Image* input = nullptr;
    Image* crazy = nullptr;
    Image* perfect = nullptr;
    eng::Transform* arrow = nullptr;
    GameObject* particle = nullptr;
    eng::Text* info = nullptr;
};

// Where a tap lands, relative to the zone sizes of the running gear.
enum class At {
    kFull,
    kAboveGood,
    kGoodEdge,
    kAbovePerfect,
    kPerfectEdge,
    kAboveCrazy,
    kCrazyEdge
};

struct GradeCase {
    const char* name;
    int gear;
    At at;
    eInputResult grade;
    float accel;
};

TEST_F(GearGaugeTest, GradesAtTheExactZoneEdges) {
    // The leading :: is needed: inside a test body plain Setup finds the member of that name that
    // gtest declares to catch a misspelt SetUp.
    const ::Setup defaults;
    const GradeCase cases[] = {
        {"full gauge", 1, At::kFull, eInputResult::kOk, 1.0f},
        {"just above the good band", 1, At::kAboveGood, eInputResult::kOk, 1.0f},
        {"top of the good band", 1, At::kGoodEdge, eInputResult::kGood, defaults.GOOD_ACCEL},
        {"just above perfect", 1, At::kAbovePerfect, eInputResult::kGood, defaults.GOOD_ACCEL},
        {"perfect edge", 1, At::kPerfectEdge, eInputResult::kPerfect, defaults.PERFECT_ACCEL},
        {"just above crazy", 1, At::kAboveCrazy, eInputResult::kPerfect, defaults.PERFECT_ACCEL},
        {"crazy edge", 1, At::kCrazyEdge, eInputResult::kCrazy, defaults.CRAZY_ACCEL},
        {"perfect edge, gear 5", 5, At::kPerfectEdge, eInputResult::kPerfect,
         defaults.PERFECT_ACCEL},
        {"crazy edge, gear 5", 5, At::kCrazyEdge, eInputResult::kCrazy, defaults.CRAZY_ACCEL},
        {"good edge, gear 9", 9, At::kGoodEdge, eInputResult::kGood, defaults.GOOD_ACCEL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gauge->set_next_gear(c.gear);
        const float p = perfect->fill_amount();
        const float cz = crazy->fill_amount();
        const float good = p + defaults.GOOD_LIMIT_RATIO;
        float fill = 1.0f;
        switch (c.at) {
            case At::kFull:
                fill = 1.0f;
                break;
            case At::kAboveGood:
                // One representable float above the edge is the nearest possible miss. A gauge
                // comparing with a strict less-than would fail the edge cases, and one with a
                // tolerance would fail the cases just above them.
                fill = std::nextafter(good, 1.0f);
                break;
            case At::kGoodEdge:
                fill = good;
                break;
            case At::kAbovePerfect:
                fill = std::nextafter(p, 1.0f);
                break;
            case At::kPerfectEdge:
                fill = p;
                break;
            case At::kAboveCrazy:
                fill = std::nextafter(cz, 1.0f);
                break;
            case At::kCrazyEdge:
                fill = cz;
                break;
        }
        float accel = 0.0f;
        EXPECT_EQ(grade_at(fill, &accel), c.grade);
        EXPECT_FLOAT_EQ(accel, c.accel);
        EXPECT_FALSE(gauge->is_input_moded_) << "a graded tap stops the gauge";
    }
}

TEST_F(GearGaugeTest, ZoneSizesShrinkWithTheGearAndVanishFromGearTen) {
    const struct {
        int gear;
        // Follows 0.15 * (1 - 0.1 * gear): gear 5 gives 0.15 * 0.5 = 0.075 and gear 9 gives 0.015.
        // Gear 11 would come out at -0.015 and is held at 0.
        float perfect;
    } cases[] = {{0, 0.15f}, {1, 0.135f}, {5, 0.075f}, {9, 0.015f}, {11, 0.0f}, {30, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gear);
        gauge->set_next_gear(c.gear);
        EXPECT_NEAR(perfect->fill_amount(), c.perfect, 1e-6f);
        EXPECT_NEAR(crazy->fill_amount(), c.perfect * 0.2f, 1e-6f);
        EXPECT_FLOAT_EQ(input->fill_amount(), 1.0f);
    }
    // With no zones left, a late tap can still be good but never perfect or crazy.
    gauge->set_next_gear(11);
    // The perfect zone is 0 here, so the good band starts at an empty gauge: 0.05 falls inside its
    // width, 0.2 beyond it. The second tap is graded on the gauge the first one stopped.
    EXPECT_EQ(grade_at(0.05f), eInputResult::kGood);
    EXPECT_EQ(grade_at(0.2f), eInputResult::kOk);
}

TEST_F(GearGaugeTest, DrainsInOneOverSpeedSecondsPerGear) {
    for (int gear : {1, 3, 5}) {
        SCOPED_TRACE(gear);
        gauge->set_next_gear(gear);
        // Gear g drains 0.2 + 0.1 * g of the gauge a second. Gear 1 lasts 1 / 0.3 = 3.33 s, or 167
        // frames of 0.02 s; gear 5 lasts 1.43 s, or 72 frames.
        const double seconds = 1.0 / (0.2 + 0.1 * gear);
        int n = 0;
        // The cap turns a gauge that fails to stop into a failed count instead of a hang.
        while (gauge->is_input_moded_ && n < 1000) {
            frame();
            ++n;
        }
        EXPECT_NEAR(n, std::ceil(seconds / simtest::FRAME), 1.0);
        EXPECT_FLOAT_EQ(input->fill_amount(), 0.0f);
    }
}

TEST_F(GearGaugeTest, NeedleAndZonesFollowTheDrain) {
    gauge->set_next_gear(1);
    frame();
    EXPECT_TRUE(particle->active_self()) << "the limit particle shows while the gauge is live";
    EXPECT_NEAR(input->fill_amount(), 1.0f - 0.3f * 0.02f, 1e-5f);
    EXPECT_FLOAT_EQ(perfect->fill_amount(), 0.135f) << "zones stay whole above the needle";
    // Run into the perfect zone: it is then drawn only up to the needle.
    while (input->fill_amount() > 0.1f) frame();
    // About 150 frames in, the needle is at or just under 0.1, inside the perfect zone of 0.135
    // but above the crazy zone of 0.027. So perfect is cut to the needle while crazy keeps its
    // full size.
    EXPECT_FLOAT_EQ(perfect->fill_amount(), input->fill_amount());
    EXPECT_NEAR(crazy->fill_amount(), 0.027f, 1e-6f);
    const float needle = arrow->local_euler_angles().z;
    EXPECT_NEAR(needle, input->fill_amount() * BoatGearUI::ROTATE_MAX, 1e-2f);

    eInputResult r = eInputResult::kError;
    // This tap comes on a fill the drain reached by itself. The clipped perfect zone now ends
    // exactly at the needle, and that must still count as perfect.
    gauge->get_gear_vaule(r);
    EXPECT_EQ(r, eInputResult::kPerfect);
    const float stopped = input->fill_amount();
    frames(5);
    EXPECT_FLOAT_EQ(input->fill_amount(), stopped) << "the gauge waits for the next gear";
    EXPECT_FALSE(particle->active_self());
}

// The text shows cur - 1 over max, since cur counts gears from 1: gear 3 of 5 has used 2 taps, and
// 6 of 5 means the last tap is spent.
TEST_F(GearGaugeTest, CounterShowsTapsUsedOfAllowedAndPulses) {
    const struct {
        int cur;
        int max;
        const char* text;
    } cases[] = {{1, 5, "0/5"}, {3, 5, "2/5"}, {6, 5, "5/5"}};
    for (const auto& c : cases) {
        gauge->update_gear_info(c.cur, c.max);
        EXPECT_EQ(info->text(), c.text);
    }
    // Three updates came without a frame between them. A new pulse must not build on an unfinished
    // one, or the scale would not settle back at exactly 1.
    frames(7);
    EXPECT_GT(info->transform()->local_scale().x, 1.2f);
    frames(15);
    EXPECT_FLOAT_EQ(info->transform()->local_scale().x, 1.0f);
}

TEST_F(GearGaugeTest, GoodTapsPunchTheCameraOkTapsDoNot) {
    ObjectMgr* om = make_object_mgr();
    GameObject* rig = GameObject::create("rig");
    GameObject* cam = GameObject::create("main_cam");
    cam->transform()->set_parent(rig->transform(), false);
    CamScript* script = rig->add_component<CamScript>();
    script->main_cam_ = cam->transform();
    om->cam_script_ = script;

    gauge->set_next_gear(1);
    // The ok tap goes first: a punch left running by a crazy tap would make the no-tween check
    // fail.
    EXPECT_EQ(grade_at(1.0f), eInputResult::kOk);
    EXPECT_FALSE(eng::is_tweening(*cam->transform()));
    gauge->set_next_gear(1);
    EXPECT_EQ(grade_at(crazy->fill_amount()), eInputResult::kCrazy);
    EXPECT_TRUE(eng::is_tweening(*cam->transform()));
    // The gauge itself gets a short punch and settles back at unit scale.
    frames(15);
    EXPECT_FLOAT_EQ(gauge->transform()->local_scale().x, 1.0f);
}

TEST_F(GearGaugeTest, RunningOutBreaksTheBoatAndEndsTheRunOnce) {
    InGameMgr* mgr = make_session(eGameState::kPlay);
    BoatController* boat = make_boat(mgr);
    std::vector<std::string> events;
    // The listener outlives the test body and captures events by reference, so it has to be
    // removed before the test returns. The checks in between are EXPECT, not ASSERT, so a failed
    // one cannot skip the removal.
    HLY_Helper::set_event_listener(
        [&](const std::string& name, const HLY_Helper::EventParams& params) {
            if (name != "Gameover_Reason") return;
            for (const auto& [k, v] : params) events.push_back(k + "=" + v);
        });
    gauge->set_next_gear(5);  // 1.4 s
    // Gear 5 loses 0.7 a second. After 60 frames (1.2 s) 0.16 is left and the run goes on; 80
    // frames (1.6 s) are past the end at about frame 72.
    frames(60);
    EXPECT_EQ(mgr->game_state(), eGameState::kPlay);
    EXPECT_TRUE(boat->game_object()->active_self());
    frames(20);
    EXPECT_EQ(mgr->game_state(), eGameState::kResult);
    EXPECT_FALSE(boat->game_object()->active_self()) << "the boat breaks";
    // Without the UI hub to hide the gauge, it must still not break the boat every frame.
    frames(10);
    EXPECT_EQ(events, std::vector<std::string>{"GameoverReason=Destroy"});
    HLY_Helper::set_event_listener({});
}

TEST_F(GearGaugeTest, RunningOutOutsideARunEndsNothing) {
    // The lobby, and a result already on screen: states the session keeps by itself.
    for (const eGameState state : {eGameState::kReady, eGameState::kResult}) {
        SCOPED_TRACE(static_cast<int>(state));
        InGameMgr* mgr = make_session(state);
        BoatController* boat = make_boat(mgr);
        int reasons = 0;
        HLY_Helper::set_event_listener(
            [&](const std::string& name, const HLY_Helper::EventParams&) {
                reasons += name == "Gameover_Reason";
            });
        gauge->set_next_gear(5);
        frames(80);
        EXPECT_EQ(mgr->game_state(), state);
        EXPECT_TRUE(boat->game_object()->active_self());
        EXPECT_EQ(reasons, 0);
        EXPECT_FALSE(gauge->is_input_moded_) << "the spent gauge stops";
        // The counter belongs to this pass of the loop, so the listener that refers to it has to
        // go before the pass ends.
        HLY_Helper::set_event_listener({});
        eng::destroy(mgr->game_object());
        eng::destroy(boat->game_object());
        frame();
    }
}

TEST_F(GearGaugeTest, ShowingRefillsAndHidingStopsTheWork) {
    gauge->set_next_gear(2);
    // Gear 2 drains 0.4 a second, so 10 frames leave about 0.92, the value that hiding must hold.
    frames(10);
    gauge->show_gear(false);
    const float left = input->fill_amount();
    frames(10);
    EXPECT_FLOAT_EQ(input->fill_amount(), left);
    gauge->show_gear(true);
    EXPECT_FLOAT_EQ(input->fill_amount(), 1.0f);
    // 0.12 is the size for gear 2, 0.15 * 0.8: showing refills the gauge but keeps the gear, where
    // gear 1 would give 0.135.
    EXPECT_NEAR(perfect->fill_amount(), 0.12f, 1e-6f);
}

}  // namespace
