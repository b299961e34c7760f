// Every member's rank against the full order worked out here, on boards that cross the score
// buckets the stores count by.
#include <algorithm>
#include <map>
#include <random>
#include <thread>
#include <vector>

#include "rank_server_fixture.h"

namespace {

struct Entry {
    std::string gsn;
    int64_t centi = 0;
};

// Scores at bucket edges (multiples of 256 and 65,536 and next to them), many ties and spread
// values, each member reporting a few times in random order.
std::vector<std::vector<Entry>> report_rounds(size_t members) {
    std::mt19937_64 random(25);
    const std::vector<int64_t> edges = {0,     1,     255,        256,        257,        65535,
                                        65536, 65537, 16'777'215, 16'777'216, 100'000'000};
    std::vector<std::vector<Entry>> rounds(3);
    for (size_t i = 0; i < members; ++i) {
        const std::string gsn = "m" + std::to_string(random() % 100000) + "-" + std::to_string(i);
        for (auto& round : rounds) {
            const int64_t centi = random() % 3 == 0 ? edges[random() % edges.size()]
                                                    : static_cast<int64_t>(random() % 2'000'000);
            round.push_back({gsn, centi});
        }
    }
    return rounds;
}

}  // namespace

TEST_P(RankServerTest, EveryRankMatchesTheFullOrder) {
    const std::vector<std::vector<Entry>> rounds = report_rounds(1500);
    std::map<std::string, int64_t> best;
    for (const auto& round : rounds) {
        // Concurrent reports, as the server's threads make them.
        std::vector<std::thread> threads;
        for (size_t t = 0; t < 8; ++t) {
            threads.emplace_back([&, t] {
                for (size_t i = t; i < round.size(); i += 8) {
                    const BestReport report{round[i].gsn, "n", round[i].centi, "US"};
                    EXPECT_TRUE(server_->store().report_best(APP_ID, report).ok());
                }
            });
        }
        for (std::thread& thread : threads) thread.join();
        for (const Entry& entry : round) {
            best[entry.gsn] = std::max(best[entry.gsn], entry.centi);
        }
    }
    std::vector<Entry> order;
    for (const auto& [gsn, centi] : best) order.push_back({gsn, centi});
    std::sort(order.begin(), order.end(), [](const Entry& a, const Entry& b) {
        return a.centi != b.centi ? a.centi > b.centi : a.gsn > b.gsn;
    });
    for (size_t i = 0; i < order.size(); ++i) {
        const StoreResult<RankList> list = server_->store().rank_list(APP_ID, order[i].gsn, 10);
        ASSERT_TRUE(list.ok()) << list.error;
        ASSERT_EQ(list.value->own_rank, static_cast<int64_t>(i + 1)) << order[i].gsn;
        ASSERT_EQ(list.value->own_centi, order[i].centi) << order[i].gsn;
        ASSERT_EQ(list.value->top.size(), 10u);
        for (size_t k = 0; k < 10; ++k) EXPECT_EQ(list.value->top[k].member.gsn, order[k].gsn);
    }
}

// A kept top list never hides a report that enters it or a changed name in it.
TEST_P(RankServerTest, TopListShowsWhatEntersItAtOnce) {
    for (int i = 1; i <= 5; ++i) {
        ASSERT_EQ(report("p" + std::to_string(i), std::to_string(i * 10) + ".00", "P").status, 200);
    }
    struct Step {
        std::string gsn, point, nickname;
        std::string first_nickname;  // of the list's first entry afterwards
        size_t entries;
    };
    const std::vector<Step> steps = {
        {"p5", "50.00", "P", "P", 3},       // reads the list and keeps it
        {"new", "60.00", "New", "New", 3},  // enters at the top
        {"new", "60.00", "Renamed", "Renamed", 3},
        {"low", "1.00", "Low", "Renamed", 3},  // below the list: answered from the kept list
    };
    for (const Step& step : steps) {
        ASSERT_EQ(report(step.gsn, step.point, step.nickname).status, 200);
        const Reply reply = list(step.gsn, "3");
        ASSERT_EQ(reply.status, 200);
        EXPECT_EQ(reply.body["data"]["top"].size(), step.entries) << step.gsn;
        EXPECT_EQ(reply.body["data"]["top"][0]["nickname"], step.first_nickname) << step.gsn;
    }
    // The asker's own rank is always read fresh.
    EXPECT_EQ(list("low", "3").body["data"]["rank"], 7);
    // More entries than the kept list holds are read from the store.
    EXPECT_EQ(list("low", "100").body["data"]["top"].size(), 7u);
}
