// Whole runs of the boat on the packaged templates and the shipped tables: one from a scripted
// input track (four taps at chosen gauge fills, the jump, drags that level the boat in the air,
// the water contacts and the rest that breaks it), and a new player's runs at perfect and at ok
// taps.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "audio/sound_player.h"
#include "boat_run_scene.h"
#include "engine/app/engine.h"
#include "engine/app/frame.h"
#include "engine/input/scripted_input.h"
#include "engine/platform/application.h"
#include "engine/platform/random.h"
#include "gauge_tapper.h"
#include "services/hly_helper.h"
#include "sim/boat_buttom.h"
#include "sim/jump_board_data.h"

namespace boat_test {
namespace {

// The scripted run's player: the first level with four taps (read from the shipped level
// table), no upgrades (accel 4, boost 1 s, jump lift 50, landing push 5, spin range 30).
int scripted_level() {
    static const int level = RunScene::first_level_with_gears(4);
    return level;
}
// Tap frames, counted from the start button (frame 1 enters kPlay). The gauge loses
// (0.2 + 0.1 g) / 50 of its fill per frame at gear g; a boost lasts 50 frames.
constexpr int TAP_CRAZY = 165;                      // gear 1: fill ~0.016, crazy zone 0.027
constexpr int TAP_PERFECT = TAP_CRAZY + 168;        // gear 2: fill ~0.07, perfect zone 0.12
constexpr int TAP_DURING_BOOST = TAP_PERFECT + 20;  // a tap on the running boost
constexpr int TAP_GOOD = TAP_PERFECT + 123;         // gear 4: fill ~0.148, good up to 0.19
constexpr int MAX_FRAMES = 6000;
constexpr double FRAME = 0.02;  // s, the game frame

struct RunRecord {
    std::vector<std::string> grades;
    std::vector<std::string> landings;
    std::vector<float> bounce_volumes;
    std::vector<std::string> game_over;
    int jump_frame = 0;        // the boat left the board's volume
    int first_high_frame = 0;  // first frame above the drag height
    int first_contact_frame = 0;
    int high_after_contact_frame = 0;  // first frame above the drag height after contact 1
    int frames_above_drag_height = 0;  // in flight, between the jump and the second contact
    glm::vec3 spin_after_contact{0.0f};
    float nose_at_first_contact = 0.0f;  // the hull's forward y on the last frame before it
    int end_frame = 0;
    glm::vec3 spin_at_jump{0.0f};
    float speed_at_board = 0.0f;  // forward speed on the frame the board's volume let go
    float top_speed = 0.0f;
    float top_height = 0.0f;            // from the jump on
    float top_height_first_hop = 0.0f;  // between the jump and the first contact
    float distance = 0.0f;
    int shifts = 0;
    int full_complete = 0;
    int64_t gold_gained = 0;
    bool wreck_at_boat = false;
    eGameState final_state = eGameState::kError;
};

// How the taps of a run come: a scripted track, or a player tapping at one grade.
struct Taps {
    std::string track;
    std::optional<eInputResult> grade;
};

class ScenarioTest : public ::testing::Test {
protected:
    void SetUp() override { reset_game_world(); }
    void TearDown() override { reset_game_world(); }

    static std::string track_text(const std::string& drag) {
        std::string t;
        for (int f : {TAP_CRAZY, TAP_PERFECT, TAP_DURING_BOOST, TAP_GOOD}) {
            t += fmt::format("{{\"frame\":{0},\"tap\":[360,900]}}\n", f);
        }
        return t + drag;
    }

    // Plays one run on a freshly built scene and records what it did.
    static RunRecord play(const Taps& taps, int level) {
        reset_game_world();
        eng::Application::set_screen(720, 1280, 320.0f);
        RunRecord r;
        HLY_Helper::set_event_listener([&r](const std::string& name, const auto& params) {
            const std::string value = params.empty() ? "" : params[0].second;
            if (name == "Game_Gear") r.grades.push_back(value);
            if (name == "Game_Landing") r.landings.push_back(value);
            if (name == "Gameover_Reason") r.game_over.push_back(value);
        });
        RunScene::player_at_level(level);
        const int64_t gold_before = JsonDataMgr::inst_->user_.gold();
        RunScene scene;
        scene.build();
        EXPECT_TRUE(scene.boat() && scene.boat()->skin_obj_) << "the starter skin did not load";
        if (!scene.boat()) return r;
        eng::Random::game().reseed(2024);
        auto track = eng::ScriptedInput::parse(taps.track, "scenario");
        EXPECT_EQ(track.error_count(), 0);
        std::optional<GaugeTapper> tapper;
        if (taps.grade) tapper.emplace(scene.gauge, *taps.grade);

        BoatController* boat = scene.boat();
        eng::Transform* hull = boat->transform();
        std::vector<std::string> seen_players;
        scene.start_run();
        for (int f = 1; f <= MAX_FRAMES; ++f) {
            track.poll(f);
            if (tapper) tapper->poll();
            eng::Input::begin_frame();
            eng::Frame::run(FRAME);
            record_frame(f, *boat, hull->local_position().y, r);
            record_bounce_sounds(seen_players, r);
            if (scene.session->game_state() == eGameState::kResult) {
                r.end_frame = f;
                break;
            }
        }
        r.final_state = scene.session->game_state();
        r.distance = boat->total_move();
        r.shifts = boat->zone_move_cnt_;
        r.full_complete = scene.session->full_complete_cnt();
        r.gold_gained = JsonDataMgr::inst_->user_.gold() - gold_before;
        eng::GameObject* wreck = scene.objects->boat_destroy_.get();
        r.wreck_at_boat = wreck && wreck->active_self() && !boat->game_object()->active_self() &&
                          wreck->transform()->local_position() == hull->local_position();
        return r;
    }

    static void record_frame(int f, const BoatController& boat, float y, RunRecord& r) {
        r.top_speed = std::max(r.top_speed, boat.cur_speed() * boat.cur_boost());
        if (!boat.is_jumped_) return;
        r.top_height = std::max(r.top_height, y);
        if (r.jump_frame == 0) {
            r.jump_frame = f;
            r.spin_at_jump = boat.rotate_vector_;
            r.speed_at_board = boat.cur_speed();
        }
        if (boat.bounce_count_ == 0) {
            r.top_height_first_hop = std::max(r.top_height_first_hop, y);
            r.nose_at_first_contact = boat.transform()->forward().y;
        }
        if (boat.bounce_count_ < 2 && y > BoatController::ROATE_APPLY_MIN_HEIGHT) {
            ++r.frames_above_drag_height;
        }
        if (r.first_high_frame == 0 && y > BoatController::ROATE_APPLY_MIN_HEIGHT) {
            r.first_high_frame = f;
        }
        if (boat.bounce_count_ > 0 && r.first_contact_frame == 0) {
            r.first_contact_frame = f;
            r.spin_after_contact = boat.rotate_vector_;
        }
        if (boat.bounce_count_ == 1 && r.high_after_contact_frame == 0 &&
            y > BoatController::ROATE_APPLY_MIN_HEIGHT) {
            r.high_after_contact_frame = f;
        }
    }

    // The volume of every new water-contact sound, in the order they started.
    static void record_bounce_sounds(std::vector<std::string>& seen, RunRecord& r) {
        for (const auto& [handle, player] : SoundManager::s_Inst->_mapPlayingList) {
            const bool bounce =
                handle.rfind("Sound/Bounce", 0) == 0 && handle.rfind("Sound/Bounce_coin", 0) != 0;
            if (!bounce || !player) continue;
            if (std::find(seen.begin(), seen.end(), handle) != seen.end()) continue;
            seen.push_back(handle);
            r.bounce_volumes.push_back(player->_target_volum);
        }
    }

    static void print(const char* label, const RunRecord& r) {
        std::printf(
            "%s: %.1f m, top speed %.1f u/s, speed at the board %.1f, jump to first contact "
            "%.2f s, above height 2 for %.2f s, top height %.2f (first hop %.2f), %zu contacts, "
            "end frame %d\n",
            label, r.distance, r.top_speed, r.speed_at_board,
            (r.first_contact_frame - r.jump_frame) * FRAME, r.frames_above_drag_height * FRAME,
            r.top_height, r.top_height_first_hop, r.bounce_volumes.size(), r.end_frame);
    }
};

// A one-frame drag that cancels both spin rates on the frame the boat first rises above the
// drag height, before any spin has been applied, then moves on by extra_down track pixels.
// Track y counts down the page, the game's screen y up: a drag down pitches the nose up (a
// negative pitch rate), like pulling a stick back.
std::string levelling_drag(int high_frame, const glm::vec3& spin, float extra_down = 0.0f) {
    const float dy = spin.x / BoatController::DRAG_ROTATE_RATIO + extra_down;
    const float dx = spin.z / BoatController::DRAG_ROTATE_RATIO;
    return fmt::format("{{\"frame\":{0},\"drag\":[[360,640],[{1},{2}]],\"frames\":1}}\n",
                       high_frame - 1, 360.0f + dx, 640.0f + dy);
}

TEST_F(ScenarioTest, ScriptedRunGradesJumpsLandsLevelAndBreaksAtRest) {
    // The run is deterministic from the seed: a pass without drags tells where the boat first
    // rises above the drag height and the spin it took off with; a second pass with that drag
    // tells the same for the hop after the first contact.
    ASSERT_GE(scripted_level(), 0) << "no level of the shipped table allows four taps";
    const RunRecord dry = play({track_text(""), std::nullopt}, scripted_level());
    ASSERT_GT(dry.first_high_frame, 0) << "the jump never rose above height 2";
    const std::string first_drag = levelling_drag(dry.first_high_frame, dry.spin_at_jump);
    const RunRecord once = play({track_text(first_drag), std::nullopt}, scripted_level());
    ASSERT_GT(once.high_after_contact_frame, 0) << "the first contact's hop stayed low";
    const RunRecord run =
        play({track_text(first_drag +
                         levelling_drag(once.high_after_contact_frame, once.spin_after_contact)),
              std::nullopt},
             scripted_level());
    print("scripted run", run);

    EXPECT_EQ(run.grades, (std::vector<std::string>{"kCrazy", "kPerfect", "kOk", "kGood"}));
    EXPECT_GT(run.jump_frame, TAP_GOOD + 50);  // only after the last boost has ended
    EXPECT_EQ(run.first_high_frame, dry.first_high_frame);
    EXPECT_GT(run.top_height, BoatButtom::JUMP_GUIDE_SHOW_HEIGHT);
    EXPECT_EQ(dry.landings.size(), 2u);  // only the first two contacts are rated
    EXPECT_EQ(once.landings.front(), "Balance");
    EXPECT_EQ(run.landings, (std::vector<std::string>{"Balance", "Balance"}));
    EXPECT_EQ(run.gold_gained, 2 * 100 * (scripted_level() + 1));  // 100 gold per level step
    ASSERT_GE(run.bounce_volumes.size(), 2u);
    const float expected_volumes[] = {0.6f, 0.3f, 0.2f, 0.15f, 0.12f};
    for (size_t i = 0; i < run.bounce_volumes.size() && i < 5; ++i) {
        EXPECT_NEAR(run.bounce_volumes[i], expected_volumes[i], 1e-5f) << "contact " << i + 1;
    }
    EXPECT_EQ(run.final_state, eGameState::kResult);
    EXPECT_EQ(run.game_over, std::vector<std::string>{"Arrive"});
    EXPECT_EQ(run.full_complete, 1);
    EXPECT_TRUE(run.wreck_at_boat);
    EXPECT_GE(run.shifts, 1);
    EXPECT_NEAR(run.distance, 200.0f * static_cast<float>(run.shifts), 200.0f);
}

TEST_F(ScenarioTest, DraggingDownInTheAirPitchesTheNoseUpAndUpPitchesItDown) {
    ASSERT_GE(scripted_level(), 0) << "no level of the shipped table allows four taps";
    const RunRecord dry = play({track_text(""), std::nullopt}, scripted_level());
    ASSERT_GT(dry.first_high_frame, 0) << "the jump never rose above height 2";
    struct Case {
        const char* name;
        float down;  // track pixels past the levelling point, down the page
        bool nose_up;
    };
    const Case cases[] = {{"drag down", 60.0f, true}, {"drag up", -60.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RunRecord run =
            play({track_text(levelling_drag(dry.first_high_frame, dry.spin_at_jump, c.down)),
                  std::nullopt},
                 scripted_level());
        ASSERT_GT(run.first_contact_frame, 0);
        // 60 pixels turn at 18 degrees a second for the whole hop: clearly off level.
        if (c.nose_up) {
            EXPECT_GT(run.nose_at_first_contact, 0.1f);
        } else {
            EXPECT_LT(run.nose_at_first_contact, -0.1f);
        }
    }
}

// After its landings the boat rolls on over the packaged course: the water under it must be one
// surface, or each seam between two road pieces would be one more landing (splash, sound, speed).
TEST_F(ScenarioTest, RollingOnAfterTheLandingsOverTheSeamsOfTheCourseIsNoNewContact) {
    eng::Application::set_screen(720, 1280, 320.0f);
    RunScene::player_at_level(0);
    RunScene scene;
    scene.build();
    ASSERT_TRUE(scene.boat());
    BoatController* boat = scene.boat();
    scene.start_run();
    const auto run = [](int frames) {
        for (int f = 0; f < frames; ++f) eng::Frame::run(FRAME);
    };
    run(2);  // kStart, then kPlay
    // Resting on the water near the end of the first piece; a contact before the jump is none.
    boat->transform()->set_local_position({0.0f, 0.0f, 150.0f});
    boat->cur_speed_ = 100.0f;
    run(10);
    boat->is_jumped_ = true;
    boat->bounce_count_ = 3;
    const float speed = boat->cur_speed_;
    run(120);  // 2.4 s at 100 u/s: over two seams and two origin shifts, before the gauge ends
    EXPECT_EQ(boat->zone_move_cnt_, 2);
    EXPECT_GT(boat->total_move(), 2.0f * RoadManager::ROAD_DIST);
    EXPECT_EQ(boat->bounce_count_, 3);
    EXPECT_GE(boat->cur_speed_, speed);  // it keeps accelerating: no landing's slow-down
}

TEST_F(ScenarioTest, NewPlayerRunsAtPerfectAndAtOkTaps) {
    const RunRecord perfect = play({"", eInputResult::kPerfect}, 0);
    const RunRecord ok = play({"", eInputResult::kOk}, 0);
    print("new player, perfect taps", perfect);
    print("new player, ok taps", ok);
    EXPECT_EQ(perfect.grades, std::vector<std::string>(3, "kPerfect"));  // 3 taps at level 0
    EXPECT_EQ(ok.grades, std::vector<std::string>(3, "kOk"));
    for (const RunRecord* r : {&perfect, &ok}) {
        EXPECT_EQ(r->game_over, std::vector<std::string>{"Arrive"});
        EXPECT_EQ(r->full_complete, 1);
        // A first run's jump must rise where the flight guides show and the boat can be steered.
        EXPECT_GT(r->top_height, BoatButtom::JUMP_GUIDE_SHOW_HEIGHT);
        EXPECT_GT(r->frames_above_drag_height, 0);
        EXPECT_EQ(r->landings.size(), 2u);
    }
    // Better taps are worth more at every stage of the run.
    EXPECT_GT(perfect.top_speed, ok.top_speed);
    EXPECT_GT(perfect.speed_at_board, ok.speed_at_board);
    EXPECT_GT(perfect.top_height, ok.top_height);
    EXPECT_GT(perfect.distance, ok.distance);
    // A first run clears level 0 even with plain taps (a new player wins a skin at once);
    // good timing rises further.
    const JsonDataMgr& tables = *JsonDataMgr::inst_;
    EXPECT_GE(tables.get_level_by_distance(0, ok.distance), 1);
    EXPECT_GT(tables.get_level_by_distance(0, perfect.distance),
              tables.get_level_by_distance(0, ok.distance));
}

}  // namespace
}  // namespace boat_test
