// The course: the three-piece road row and its recycling, distance markers (text, placement,
// the 30-marker cap, the best flag) and the jump board with its collision part by speed.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/def.h"
#include "engine/platform/log.h"
#include "engine/ui/text.h"
#include "sim/jump_board_data.h"
#include "sim/road_manager.h"
#include "sim_fixture.h"

namespace {

using eng::GameObject;

// Builds a road manager over an object manager that holds copyable templates, then calls the
// manager the way a run does: load, shift, add a marker, reset. The tests read the results from
// its road and marker lists and from the scene objects those entries point to. The marker template
// is ready for each test, while road templates are added per test, because several tests need a
// table with gaps or none at all. Destroyed objects go away at a frame step, so checks for that
// run a frame first.
class CourseTest : public simtest::SimTest {
protected:
    void SetUp() override {
        SimTest::SetUp();
        om = make_object_mgr();
        GameObject* marker = add_template(*om, Def::DIST_MARKER);
        add_child(marker, "font")->add_component<eng::Text>();
        // The badge starts hidden in the template, so a copy shows it only if the road manager
        // turns it on.
        add_child(marker, "best")->set_active(false);
        road = GameObject::create("course")->add_component<RoadManager>();
    }
    void TearDown() override {
        // A sink set by a test writes to a vector local to that test, which is gone by now. It
        // must be removed before the base teardown, where a logged error would write to dead
        // memory.
        eng::Log::set_sink({});
        SimTest::TearDown();
    }
    // A road piece needs both steps: the template in the object manager and its key in the road
    // table. Tests for a missing template do only the second.
    void add_road_template(const std::string& key) {
        add_template(*om, key);
        road->add_road_prefab_name(key);
    }
    static float z_of(const MarkerData& m) { return m.go_->transform()->local_position().z; }
    static std::string text_of(const MarkerData& m) {
        return m.go_->find("font")->get_component<eng::Text>()->text();
    }
    static bool best_shown(const MarkerData& m) { return m.go_->find("best")->active_self(); }
    // Positions come in list order, so comparing with {0, 200, 400} checks the order of the row as
    // well as its spacing.
    std::vector<float> road_zs() const {
        std::vector<float> zs;
        for (const auto& r : road->road_list_) zs.push_back(r->local_position().z);
        return zs;
    }

    ObjectMgr* om = nullptr;
    RoadManager* road = nullptr;
};

TEST_F(CourseTest, RowOfThreeRecyclesAtEachShift) {
    add_road_template("Prefab/road/a");
    add_road_template("Prefab/road/b");
    road->on_load_game();
    ASSERT_EQ(road_zs(), (std::vector<float>{0.0f, 200.0f, 400.0f}));
    for (const auto& r : road->road_list_) {
        EXPECT_TRUE(r->game_object()->active_self());
        EXPECT_EQ(r->parent(), road->transform());
    }
    // These references turn false once their object is destroyed, so they can tell a piece that
    // was moved from one that was replaced.
    eng::Ref<eng::Transform> left_behind = road->road_list_[0];
    eng::Ref<eng::Transform> second = road->road_list_[1];
    // The shift drops the first piece, carries the other two back by 200 and adds a new one at
    // 400. The old second piece must therefore be the same object, now at the front.
    road->on_boat_pos_reset();
    frame();
    EXPECT_FALSE(left_behind) << "the piece the boat left is destroyed";
    EXPECT_EQ(road_zs(), (std::vector<float>{0.0f, 200.0f, 400.0f}));
    EXPECT_EQ(road->road_list_[0], second);
}

// With one template each draw gives the same key, so a rule that two neighbours must differ would
// never finish here. The copies also keep the template's key as their name.
TEST_F(CourseTest, SingleTemplateFillsEveryPiece) {
    add_road_template("Prefab/road/only");
    road->on_load_game();
    road->on_boat_pos_reset();
    ASSERT_EQ(road->road_list_.size(), 3u);
    for (const auto& r : road->road_list_) EXPECT_EQ(r->game_object()->name(), "Prefab/road/only");
}

TEST_F(CourseTest, BadRoadTablesBuildWhatTheyCanAndNeverHang) {
    std::vector<std::string> errors;
    eng::Log::set_sink([&](eng::LogLevel level, std::string_view line) {
        if (level == eng::LogLevel::kError) errors.emplace_back(line);
    });
    // Empty table: no pieces, no error, shifts still work.
    road->on_load_game();
    road->on_boat_pos_reset();
    EXPECT_TRUE(road->road_list_.empty());
    EXPECT_TRUE(errors.empty());

    // A listed template that cannot be copied is skipped and drawn again.
    road->add_road_prefab_name("Prefab/road/missing");
    add_road_template("Prefab/road/ok");
    road->on_load_game();
    EXPECT_EQ(road_zs(), (std::vector<float>{0.0f, 200.0f, 400.0f}));

    // Nothing copyable at all: the row stays short, with one error line.
    RoadManager* broken = GameObject::create("broken")->add_component<RoadManager>();
    broken->add_road_prefab_name("Prefab/road/missing");
    errors.clear();
    broken->on_load_game();
    EXPECT_TRUE(broken->road_list_.empty());
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(CourseTest, RandomIndexCoversTheRange) {
    // A count of zero or less has no valid index and gives -1, which callers must check before
    // indexing a list.
    EXPECT_EQ(RoadManager::get_random_index(0), -1);
    EXPECT_EQ(RoadManager::get_random_index(-3), -1);
    EXPECT_EQ(RoadManager::get_random_index(1), 0);
    std::set<int> seen;
    // With an even draw, the chance that 500 tries miss one of five values is about 5 * 0.8^500,
    // far too small to make the test flaky.
    for (int i = 0; i < 500; ++i) {
        const int v = RoadManager::get_random_index(5);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 5);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 5u);
}

TEST_F(CourseTest, MarkerShowsRoundedMetresWithinTheZoneThenItsAbsoluteDistance) {
    const struct {
        float dist;
        const char* text;
    } cases[] = {{450.6f, "451M"}, {450.4f, "450M"}, {0.0f, "0M"}, {1999.5f, "2000M"}};
    for (const auto& c : cases) {
        road->add_result_dist_marker(c.dist, false);
        EXPECT_EQ(text_of(road->dist_marker_list_.back()), c.text);
    }
    const MarkerData& m = road->dist_marker_list_.front();
    // A marker added as a run ends stands in the shifted world: 450.6 less two shifts of 200 is
    // 50.6. The reset puts the world back at the start, so the marker returns to its full 450.6.
    EXPECT_NEAR(z_of(m), 50.6f, 1e-3f);
    EXPECT_TRUE(m.go_->active_self());
    road->on_reset_game();
    EXPECT_NEAR(z_of(m), 450.6f, 1e-3f);
    // Each shift of a run carries it back; once behind the start it is hidden.
    road->on_boat_pos_reset();
    EXPECT_NEAR(z_of(m), 250.6f, 1e-3f);
    road->on_boat_pos_reset();
    // The second and third shifts take it from 250.6 to 50.6 and then to -149.4, behind the start.
    road->on_boat_pos_reset();
    EXPECT_FALSE(m.go_->active_self());
    road->on_reset_game();
    EXPECT_TRUE(m.go_->active_self());
    EXPECT_NEAR(z_of(m), 450.6f, 1e-3f);
}

// The caller decides what is a new best through the second argument; the manager moves the badge
// and best_score_ together, so the old holder must lose its badge when the new one gets it.
TEST_F(CourseTest, BestFlagMovesOnlyForANewBest) {
    road->add_result_dist_marker(100.0f, true);
    road->add_result_dist_marker(100.0f, false);  // equal to the best: plain
    const auto& list = road->dist_marker_list_;
    EXPECT_TRUE(best_shown(list[0]));
    EXPECT_FALSE(best_shown(list[1]));
    road->add_result_dist_marker(300.0f, true);
    EXPECT_FALSE(best_shown(list[0]));
    EXPECT_TRUE(best_shown(list[2]));
    ASSERT_TRUE(road->best_score_);
    EXPECT_EQ(road->best_score_->go_, list[2].go_);
}

TEST_F(CourseTest, NoOtherSignStandsJustBeforeTheBestSignOverARunOfRuns) {
    const auto& list = road->dist_marker_list_;
    // The sign the player reads as best: the best badge over the nearest shown sign in front
    // of it within the clear stretch (a nearer sign hides the best one's number).
    const auto read_best = [&]() -> std::string {
        if (!road->best_score_) return "";
        const MarkerData& best = *road->best_score_;
        std::string read = text_of(best);
        // The search starts at the best sign's own distance and compares with <=, so another sign
        // at exactly the same distance also counts as covering it.
        float nearest = best.dist_;
        for (const MarkerData& m : list) {
            const bool covers = m.go_->active_self() && m.dist_ <= best.dist_ &&
                                best.dist_ - m.dist_ < RoadManager::BEST_CLEAR_DIST;
            if (covers && m.go_ != best.go_ && m.dist_ <= nearest) {
                nearest = m.dist_;
                read = text_of(m);
            }
        }
        return "BEST " + read;
    };
    // Scene start with a saved best of 396 m, then runs of 389, 86, 396 (equal) and 450 m.
    road->add_result_dist_marker(396.0f, true);
    // Signs are placed and shown again on a reset, so each result is read twice below, once as the
    // run ends and once after the reset.
    road->on_reset_game();
    const struct {
        float dist;
        bool is_best;
        const char* reads;
    } runs[] = {{389.0f, false, "BEST 396M"},
                {86.0f, false, "BEST 396M"},
                {396.0f, false, "BEST 396M"},
                {450.0f, true, "BEST 450M"}};
    // If the 389 m sign stayed up, it would stand 7 m in front of the 396 m one and the player
    // would read BEST 389M.
    for (const auto& r : runs) {
        SCOPED_TRACE(r.dist);
        road->add_result_dist_marker(r.dist, r.is_best);
        EXPECT_EQ(read_best(), r.reads) << "as the run ends";
        road->on_reset_game();
        EXPECT_EQ(read_best(), r.reads) << "on the next run";
    }
    // The 86 m sign is far enough ahead to stand; 389 and both 396 signs give way to 450.
    std::vector<bool> shown;
    for (const MarkerData& m : list) shown.push_back(m.go_->active_self());
    // The order is 396, 389, 86, 396, 450. Against the new best, 396 is 54 m short and 389 is 61 m
    // short, both inside the clear stretch, while 86 is 364 m short.
    EXPECT_EQ(shown, (std::vector<bool>{false, false, true, false, true}));
}

TEST_F(CourseTest, ThirtyMarkersAtMostAndTheBestFlagGoesWithTheOldest) {
    road->add_result_dist_marker(1.0f, true);
    eng::Ref<GameObject> first = road->dist_marker_list_.front().go_;
    for (int i = 2; i <= 30; ++i) road->add_result_dist_marker(static_cast<float>(i), false);
    EXPECT_EQ(road->dist_marker_list_.size(), 30u);
    EXPECT_TRUE(road->best_score_);
    // The 31st marker pushes out the front entry, which is also the best one. best_score_ must be
    // cleared with it, or it would go on naming a marker whose object is destroyed.
    road->add_result_dist_marker(31.0f, false);
    frame();
    EXPECT_EQ(road->dist_marker_list_.size(), 30u);
    EXPECT_FALSE(first) << "the oldest marker is destroyed";
    EXPECT_FLOAT_EQ(road->dist_marker_list_.front().dist_, 2.0f);
    EXPECT_FALSE(road->best_score_) << "no best flag until a new best";
}

TEST_F(CourseTest, MarkerWithoutItsTemplateIsOneErrorLine) {
    std::vector<std::string> errors;
    eng::Log::set_sink([&](eng::LogLevel level, std::string_view line) {
        if (level == eng::LogLevel::kError) errors.emplace_back(line);
    });
    // With the template gone the copy fails. No half-built entry may stay in the list, and
    // best_score_ stays unset even though the call asks for a new best.
    om->uncache_object(Def::DIST_MARKER);
    road->add_result_dist_marker(10.0f, true);
    EXPECT_TRUE(road->dist_marker_list_.empty());
    EXPECT_FALSE(road->best_score_);
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(CourseTest, JumpBoardAheadOfTheBoatWithItsRampOnlyWhenSlow) {
    GameObject* board_go = GameObject::create("jump_board");
    GameObject* ramp = GameObject::create("ramp");
    ramp->transform()->set_parent(board_go->transform(), false);
    JumpBoardData* board = board_go->add_component<JumpBoardData>();
    board->collision_obj_ = ramp;
    // The board is hidden first, so the checks below prove that showing it turns it on.
    board->hide_jump_board();
    EXPECT_FALSE(board->active_self());

    const struct {
        float speed;
        bool ramp;
    } cases[] = {{0.0f, true}, {59.9f, true}, {60.0f, false}, {150.0f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        // The board takes the boat's x, drops its height to 0 and stands 20 units ahead: 120 + 20
        // = 140. The ramp is on below 60 units/s and off from 60 up, so the cases sit on both
        // sides of that limit.
        board->show_jump_board({3.0f, 7.0f, 120.0f}, c.speed);
        EXPECT_TRUE(board->active_self());
        EXPECT_EQ(ramp->active_self(), c.ramp);
        EXPECT_EQ(board_go->transform()->local_position(), glm::vec3(3.0f, 0.0f, 140.0f));
    }
    // The board has to move with the world on a shift: 140 - 200 = -60, which keeps its distance
    // to the boat.
    board->on_reset_boat_postion(RoadManager::ROAD_DIST);
    EXPECT_FLOAT_EQ(board_go->transform()->local_position().z, -60.0f);
    board->hide_jump_board();
    EXPECT_FALSE(board->active_self());
}

}  // namespace
