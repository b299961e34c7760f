// The casual built-in player on the real binary: first runs on a new boat over several seeds,
// counted from the event log — its taps spread around the perfect zone, at least a third of its
// landings balanced, the same play for the same seed — beside the perfect player, which lands
// balanced every time.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "boot_frames.h"
#include "game_run.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr int FIRST_RUN_FRAMES = 1400;  // a new player's first run, lobby to rest
constexpr int SEEDS = 8;

struct Tally {
    int runs = 0;
    int landings = 0;
    int balanced = 0;
    std::map<std::string, int> grades;
};

// One first run of a fresh player; the gold stays unspent, so the boat stays new.
GameRun first_run(const TempFolder& dir, const std::string& bot, int seed) {
    return GameRun::play(dir, BOOT_FRAMES + FIRST_RUN_FRAMES, {}, {"ad_fill=0", "bot_shop=0"}, bot,
                         seed);
}

Tally tally(const std::string& bot) {
    Tally t;
    for (int seed = 1; seed <= SEEDS; ++seed) {
        TempFolder dir;
        const GameRun r = first_run(dir, bot, seed);
        EXPECT_EQ(r.run.exit_code, 0) << r.run.err;
        t.runs += r.count("Game_Start");
        t.landings += r.count("Game_Landing");
        t.balanced += r.balanced_landings();
        for (const Json& g : r.named("Game_Gear")) ++t.grades[g["params"]["GearGrade"]];
    }
    return t;
}

TEST(CasualPlayerRun, TapsMostlyGoodLandsBalancedAThirdOfTheTimeOrMore) {
    const Tally t = tally("casual");
    EXPECT_EQ(t.runs, SEEDS);
    // Nearly every first run reaches the water twice; a late tap may break a boat now and then.
    EXPECT_GE(t.landings, 2 * SEEDS - 4);
    EXPECT_GE(3 * t.balanced, t.landings) << t.balanced << " of " << t.landings;
    // A person, not a machine: some landings missed.
    EXPECT_LT(t.balanced, t.landings);
    const int good = t.grades.count("kGood") ? t.grades.at("kGood") : 0;
    const int perfect = t.grades.count("kPerfect") ? t.grades.at("kPerfect") : 0;
    const int ok = t.grades.count("kOk") ? t.grades.at("kOk") : 0;
    EXPECT_GT(good, perfect);
    EXPECT_GT(good, ok);
    EXPECT_GT(perfect, 0);
    EXPECT_GT(ok, 0);
}

TEST(CasualPlayerRun, TheSameSeedPlaysTheSameAndAnotherPlaysOtherwise) {
    TempFolder a;
    TempFolder b;
    TempFolder c;
    const GameRun one = first_run(a, "casual", 5);
    const GameRun again = first_run(b, "casual", 5);
    const GameRun other = first_run(c, "casual", 6);
    ASSERT_EQ(one.run.exit_code, 0) << one.run.err;
    EXPECT_EQ(TempFolder::read(a / "events.jsonl"), TempFolder::read(b / "events.jsonl"));
    EXPECT_NE(TempFolder::read(a / "events.jsonl"), TempFolder::read(c / "events.jsonl"));
}

TEST(CasualPlayerRun, ThePerfectPlayerLandsBalancedEveryTime) {
    const Tally t = tally("perfect");
    EXPECT_EQ(t.landings, 2 * SEEDS);
    EXPECT_EQ(t.balanced, t.landings);
}

}  // namespace
