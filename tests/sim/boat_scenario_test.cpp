// One whole run of the boat from a scripted input track: four taps at chosen gauge fills, the
// jump, a drag that levels the boat in the air, the water contacts and the rest that breaks it.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "audio/sound_player.h"
#include "boat_run_scene.h"
#include "engine/app/engine.h"
#include "engine/app/frame.h"
#include "engine/input/scripted_input.h"
#include "engine/platform/application.h"
#include "engine/platform/random.h"
#include "services/hly_helper.h"

namespace boat_test {
namespace {

// Tap frames, counted from the start button (frame 1 enters kPlay). The gauge loses
// (0.2 + 0.1 g) / 50 of its fill per frame at gear g; a boost lasts 50 frames.
constexpr int TAP_CRAZY = 165;                      // gear 1: fill ~0.016, crazy zone 0.027
constexpr int TAP_PERFECT = TAP_CRAZY + 168;        // gear 2: fill ~0.07, perfect zone 0.12
constexpr int TAP_DURING_BOOST = TAP_PERFECT + 20;  // a tap on the running boost
constexpr int TAP_GOOD = TAP_PERFECT + 123;         // gear 4: fill ~0.148, good up to 0.19
constexpr int MAX_FRAMES = 6000;

struct RunRecord {
    std::vector<std::string> grades;
    std::vector<std::string> landings;
    std::vector<float> bounce_volumes;
    std::vector<std::string> game_over;
    int jump_frame = 0;        // the boat left the board's volume
    int first_high_frame = 0;  // first frame above the drag height
    int first_contact_frame = 0;
    int high_after_contact_frame = 0;  // first frame above the drag height after contact 1
    glm::vec3 spin_after_contact{0.0f};
    int end_frame = 0;
    glm::vec3 spin_at_jump{0.0f};
    float top_speed = 0.0f;
    float top_height = 0.0f;
    float distance = 0.0f;
    int shifts = 0;
    int full_complete = 0;
    int64_t gold_gained = 0;
    bool wreck_at_boat = false;
    eGameState final_state = eGameState::kError;
};

class ScenarioTest : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }

    static void reset() { reset_world(); }

    static std::string track_text(const std::string& drag) {
        std::string t;
        for (int f : {TAP_CRAZY, TAP_PERFECT, TAP_DURING_BOOST, TAP_GOOD}) {
            t += fmt::format("{{\"frame\":{0},\"tap\":[360,900]}}\n", f);
        }
        return t + drag;
    }

    // Plays the track on a freshly built scene and records what the run did.
    static RunRecord play(const std::string& track_source) {
        reset();
        eng::Application::set_screen(720, 1280, 320.0f);
        RunRecord r;
        HLY_Helper::set_event_listener([&r](const std::string& name, const auto& params) {
            const std::string value = params.empty() ? "" : params[0].second;
            if (name == "Game_Gear") r.grades.push_back(value);
            if (name == "Game_Landing") r.landings.push_back(value);
            if (name == "Gameover_Reason") r.game_over.push_back(value);
        });
        JsonDataMgr::inst_ = std::make_unique<JsonDataMgr>();
        RunScene::new_player(JsonDataMgr::inst_->user_);
        const int64_t gold_before = JsonDataMgr::inst_->user_.gold();
        RunScene scene;
        scene.build();
        eng::Random::game().reseed(2024);
        auto track = eng::ScriptedInput::parse(track_source, "scenario");
        EXPECT_EQ(track.error_count(), 0);

        BoatController* boat = scene.boat();
        eng::Transform* hull = boat->transform();
        std::vector<std::string> seen_players;
        scene.start_run();
        for (int f = 1; f <= MAX_FRAMES; ++f) {
            track.poll(f);
            eng::Input::begin_frame();
            eng::Frame::run(0.02);
            const float y = hull->local_position().y;
            r.top_speed = std::max(r.top_speed, boat->cur_speed() * boat->cur_boost());
            if (boat->is_jumped_) r.top_height = std::max(r.top_height, y);
            if (boat->is_jumped_ && r.jump_frame == 0) {
                r.jump_frame = f;
                r.spin_at_jump = boat->rotate_vector_;
            }
            if (boat->is_jumped_ && r.first_high_frame == 0 && y > 2.0f) r.first_high_frame = f;
            if (boat->bounce_count_ > 0 && r.first_contact_frame == 0) {
                r.first_contact_frame = f;
                r.spin_after_contact = boat->rotate_vector_;
            }
            if (boat->bounce_count_ == 1 && r.high_after_contact_frame == 0 && y > 2.0f) {
                r.high_after_contact_frame = f;
            }
            for (const auto& [handle, player] : SoundManager::s_Inst->_mapPlayingList) {
                const bool bounce = handle.rfind("Sound/Bounce", 0) == 0 &&
                                    handle.rfind("Sound/Bounce_coin", 0) != 0;
                if (!bounce || !player) continue;
                if (std::find(seen_players.begin(), seen_players.end(), handle) !=
                    seen_players.end()) {
                    continue;
                }
                seen_players.push_back(handle);
                r.bounce_volumes.push_back(player->_target_volum);
            }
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
};

// A one-frame drag that cancels both spin rates on the frame the boat first rises above the
// drag height, before any spin has been applied.
std::string levelling_drag(int high_frame, const glm::vec3& spin) {
    const float dy = -spin.x / BoatController::DRAG_ROTATE_RATIO;
    const float dx = spin.z / BoatController::DRAG_ROTATE_RATIO;
    return fmt::format("{{\"frame\":{0},\"drag\":[[360,640],[{1},{2}]],\"frames\":1}}\n",
                       high_frame - 1, 360.0f + dx, 640.0f + dy);
}

TEST_F(ScenarioTest, ScriptedRunGradesJumpsLandsLevelAndBreaksAtRest) {
    // The run is deterministic from the seed: a pass without drags tells where the boat first
    // rises above the drag height and the spin it took off with; a second pass with that drag
    // tells the same for the hop after the first contact.
    const RunRecord dry = play(track_text(""));
    ASSERT_GT(dry.first_high_frame, 0) << "the jump never rose above height 2";
    const std::string first_drag = levelling_drag(dry.first_high_frame, dry.spin_at_jump);
    const RunRecord once = play(track_text(first_drag));
    ASSERT_GT(once.high_after_contact_frame, 0) << "the first contact's hop stayed low";
    const RunRecord run = play(track_text(
        first_drag + levelling_drag(once.high_after_contact_frame, once.spin_after_contact)));

    EXPECT_EQ(run.grades, (std::vector<std::string>{"kCrazy", "kPerfect", "kOk", "kGood"}));
    EXPECT_GT(run.jump_frame, TAP_GOOD + 50);  // only after the last boost has ended
    EXPECT_EQ(run.first_high_frame, dry.first_high_frame);
    EXPECT_EQ(dry.landings.size(), 2u);  // only the first two contacts are rated
    EXPECT_EQ(once.landings.front(), "Balance");
    EXPECT_EQ(run.landings, (std::vector<std::string>{"Balance", "Balance"}));
    EXPECT_EQ(run.gold_gained, 2 * 100);  // balanced landings at player level 0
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

    std::printf(
        "run: %.1f m, top speed %.1f u/s, flight %.2f s (jump frame %d, first contact %d), "
        "top height %.2f, end frame %d, contacts %zu, dry landings %zu balanced\n",
        run.distance, run.top_speed,
        static_cast<float>(run.first_contact_frame - run.jump_frame) * 0.02f, run.jump_frame,
        run.first_contact_frame, run.top_height, run.end_frame, run.bounce_volumes.size(),
        static_cast<size_t>(std::count(dry.landings.begin(), dry.landings.end(), "Balance")));
}

}  // namespace
}  // namespace boat_test
