// The two game-server messages over real HTTP, against each store.
#include <string>
#include <vector>

#include "rank_server_fixture.h"

using json = nlohmann::ordered_json;

// The reports arrive in an order that matches neither the ranking nor its reverse, so the expected
// list can only come from sorting. Ben and Dee tie at 300.00, and dee is byte-wise greater than
// ben, so Dee takes rank 1 and Ben rank 2: a tie still gives two different ranks.
TEST_P(RankServerTest, ListOrdersByBestAndCarriesTheAskersOwnRankAndPoint) {
    ASSERT_EQ(report("ann", "120.50", "Ann").status, 200);
    ASSERT_EQ(report("ben", "300.00", "Ben").status, 200);
    ASSERT_EQ(report("cid", "99.90", "Cid").status, 200);
    ASSERT_EQ(report("dee", "300.00", "Dee").status, 200);

    const Reply reply = list("ann", "100", "Ann");
    ASSERT_EQ(reply.status, 200);
    // Equal bests: the byte-wise greater member id first, as a Redis sorted set reads.
    const json expected = json::parse(R"({"result": "success", "data": {
        "rank": 3, "accPoint": "120.50", "top": [
        {"rank": 1, "accPoint": "300.00", "nickname": "Dee", "country": "KR"},
        {"rank": 2, "accPoint": "300.00", "nickname": "Ben", "country": "KR"},
        {"rank": 3, "accPoint": "120.50", "nickname": "Ann", "country": "KR"},
        {"rank": 4, "accPoint": "99.90", "nickname": "Cid", "country": "KR"}]}})");
    // Compares the whole body, so an extra or missing field fails too. ordered_json keeps its
    // members in sequence, which makes their order part of the comparison.
    EXPECT_EQ(reply.body, expected);

    // The asker far down a short list still learns its own rank.
    const Reply top_two = list("cid", "2");
    ASSERT_EQ(top_two.status, 200);
    // Two entries were asked for and cid stands fourth, so its rank and point cannot have been
    // taken from the returned top.
    EXPECT_EQ(top_two.body["data"]["top"].size(), 2u);
    EXPECT_EQ(top_two.body["data"]["rank"], 4);
    EXPECT_EQ(top_two.body["data"]["accPoint"], "99.90");
}

TEST_P(RankServerTest, ListForAPlayerWithoutEntryHasRankZero) {
    ASSERT_EQ(report("ann", "10.00", "Ann").status, 200);
    // 0 is the anonymous player, who can never have an entry, and nobody is a valid id that has
    // not reported. Both get rank 0 with 0.00 and still see Ann's entry in the top.
    for (const std::string gsn : {"0", "nobody"}) {
        const Reply reply = list(gsn);
        ASSERT_EQ(reply.status, 200) << gsn;
        EXPECT_EQ(reply.body["result"], "success");
        EXPECT_EQ(reply.body["data"]["rank"], 0) << gsn;
        EXPECT_EQ(reply.body["data"]["accPoint"], "0.00") << gsn;
        EXPECT_EQ(reply.body["data"]["top"].size(), 1u) << gsn;
    }
    const Reply empty_board = post({{"pg", "rank_realnumber"},
                                    {"appId", APP_ID},
                                    {"gsn", "0"},
                                    {"number", "100"},
                                    {"nickname", ""}});
    EXPECT_TRUE(empty_board.body["data"]["top"].is_array());
}

TEST_P(RankServerTest, BestScoreOnlyRisesAndTheNicknameFollowsTheLatestReport) {
    // answered_best is the best the reply must carry, which differs from the reported point
    // whenever that is lower: 150.25 is answered with 200.00.
    struct Step {
        std::string point, nickname, answered_best;
        int64_t stored_centi;
    };
    const std::vector<Step> steps = {
        {"200.00", "First", "200.00", 20000},
        {"150.25", "Second", "200.00", 20000},  // lower: kept out
        {"200.00", "Third", "200.00", 20000},
        {"200.01", "Fourth", "200.01", 20001},
        {"0.00", "Fifth", "200.01", 20001},
    };
    // The steps build on each other for one member, so their order matters. A point of 200.01
    // lifts the best by a single centimetre, from 20000 to 20001, and the 0.00 after it changes
    // only the nickname.
    for (const Step& step : steps) {
        const Reply reply = report("ann", step.point, step.nickname);
        ASSERT_EQ(reply.status, 200) << step.point;
        EXPECT_EQ(reply.body["data"]["accPoint"], step.answered_best) << step.point;
        const std::optional<MemberRecord> stored = member("ann");
        ASSERT_TRUE(stored) << step.point;
        EXPECT_EQ(stored->centi, step.stored_centi) << step.point;
        EXPECT_EQ(stored->nickname, step.nickname) << step.point;
    }
}

TEST_P(RankServerTest, PointsInTheFormsTheGameSends) {
    // Each text is paired with the centimetres it must be stored as. A single decimal counts
    // tenths, so 7.5 gives 750. Leading zeros do not count towards the size, so a text with more
    // digits than an int64_t can hold still passes when its value is within the cap.
    const std::vector<std::pair<std::string, int64_t>> cases = {
        {"123.45", 12345},
        {"0.00", 0},
        {"7.5", 750},
        {"12,50", 1250},  // comma locale
        {"42", 4200},
        {"007.10", 710},
        {"1000000.00", 100'000'000},   // the default cap
        {"000000000000012.00", 1200},  // zero-padded
        {"00000000000000000000000999999.99", 99'999'999},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        // Every case reports for its own member, because a best only rises: under a shared gsn the
        // 12345 of the first case would hide the 0 of the second.
        const std::string gsn = "p" + std::to_string(i);
        const Reply reply = report(gsn, cases[i].first, "N");
        ASSERT_EQ(reply.status, 200) << cases[i].first << " " << reply.body.dump();
        const std::optional<MemberRecord> stored = member(gsn);
        ASSERT_TRUE(stored) << cases[i].first;
        EXPECT_EQ(stored->centi, cases[i].second) << cases[i].first;
    }
}

TEST_P(RankServerTest, NicknameIsStoredAsGivenUpToTheCap) {
    std::string hangul_45;
    for (int i = 0; i < 45; ++i) hangul_45 += "\xEA\xB0\x80";  // U+AC00, three bytes
    // The cap is 40 characters, here 120 of the 135 bytes. A cap counted in bytes would keep 13
    // characters and break the next one.
    const std::string hangul_40 = hangul_45.substr(0, 40 * 3);
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"<color=red>Ann</color>", "<color=red>Ann</color>"},  // markup kept as text
        {"  spaced  ", "  spaced  "},
        {"", ""},
        {hangul_45, hangul_40},  // cut by characters, never inside one
        {std::string(41, 'a'), std::string(40, 'a')},
        {"a \"quoted\" \\name/", "a \"quoted\" \\name/"},  // escaped in the list's JSON
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const std::string gsn = "n" + std::to_string(i);
        // Points climb with the index, from 10.00 for n0 to 15.00 for n5, which fixes the order of
        // the list read below.
        ASSERT_EQ(report(gsn, std::to_string(10 + i) + ".00", cases[i].first).status, 200);
        const std::optional<MemberRecord> stored = member(gsn);
        ASSERT_TRUE(stored) << i;
        EXPECT_EQ(stored->nickname, cases[i].second) << i;
    }
    const Reply reply = list("n0");
    ASSERT_EQ(reply.status, 200);
    const auto& top = reply.body["data"]["top"];
    ASSERT_EQ(top.size(), cases.size());
    for (size_t k = 0; k < cases.size(); ++k) {  // the last case has the highest point
        // The list runs from the highest point down, so entry 0 is case 5 and entry 5 is case 0.
        // This reads the names back through the reply's JSON, where the loop above read them from
        // the store.
        EXPECT_EQ(top[k]["nickname"], cases[cases.size() - 1 - k].second) << k;
    }
}

TEST_P(RankServerTest, CountryIsTheServersOwnRecordOfTheMember) {
    ASSERT_EQ(report("ann", "10.00", "Ann").status, 200);
    // Only the server and its default country change; the store address stays the same, so Ann's
    // record is still there for the second report.
    restart("JP");
    ASSERT_EQ(report("ann", "20.00", "Ann").status, 200);
    ASSERT_EQ(report("ben", "30.00", "Ben").status, 200);
    EXPECT_EQ(member("ann")->country, "KR");  // first seen under the old default
    EXPECT_EQ(member("ben")->country, "JP");
    EXPECT_EQ(member("ann")->centi, 2000);  // the store survived the restart
    const Reply reply = list("ann");
    // Ben leads with 30.00, so index 1 is Ann with 20.00, and the list shows her recorded country,
    // not the new default.
    EXPECT_EQ(reply.body["data"]["top"][1]["country"], "KR");
}

// Runs each test of the fixture once per store kind. GoogleTest matches by suite name when the
// program starts, so this also covers such tests from other source files linked into the same
// program; a second instantiation would run them all again.
INSTANTIATE_TEST_SUITE_P(Stores, RankServerTest,
                         testing::Values(StoreKind::kSqlite, StoreKind::kRedis,
                                         StoreKind::kRedisSharded),
                         store_kind_name);
