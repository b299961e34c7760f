// The best-score report against a real local server: a report that fails keeps the highest best
// not yet sent in the preferences, the next request that succeeds sends it once, a higher best
// that gets through clears it, and a damaged kept value is dropped with a line.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/player_prefs.h"
#include "engine/platform/settings.h"
#include "services/best_score_report.h"
#include "services/hly_helper.h"
#include "services/net_request_queue.h"
#include "services_fixture.h"
#include "tests/support/local_http_peer.h"

namespace {

class BestScoreReportTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        eng::Settings::set("net_url", peer_.url("/rank"));
        helper_ = HLY_Helper::Instance();
        frames(1);  // the helper starts
    }
    // Frames until the queue is idle, at most 10 s of real time.
    void until_idle() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (helper_->net_queue().is_sending() && std::chrono::steady_clock::now() < until) {
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_FALSE(helper_->net_queue().is_sending());
    }
    std::vector<std::string> bodies() const {
        std::vector<std::string> out;
        for (const auto& r : peer_.requests()) out.push_back(r.body);
        return out;
    }
    static std::string form(const std::string& point) {
        return "pg=rank_bestscore&gsn=1000000000000007&appId=681&point=" + point + "&nickname=Ann";
    }
    void report(float best) {
        BestScoreReport::send("1000000000000007", "Ann", best);
        until_idle();
    }

    LocalHttpPeer peer_;
    HLY_Helper* helper_ = nullptr;
};

TEST_F(BestScoreReportTest, TheHighestUnsentBestIsKeptAndGoesAfterTheNextSuccess) {
    peer_.answer("/rank", LocalHttpPeer::Answer::with(500, "down"));
    report(120.5f);
    report(80.0f);  // lower, and failing too: the higher stays kept
    const auto kept = BestScoreReport::unsent();
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->gsn, "1000000000000007");
    EXPECT_EQ(kept->best, 120.5f);

    // Another caller's request gets through: the kept best follows it, once.
    peer_.answer("/rank", {});
    helper_->NetRequestUrl(peer_.url("/list"), std::nullopt, {});
    until_idle();
    frames(3);
    EXPECT_EQ(bodies(),
              (std::vector<std::string>{form("120.50"), form("80.00"), "", form("120.50")}));
    EXPECT_FALSE(BestScoreReport::unsent());
    EXPECT_FALSE(eng::PlayerPrefs::has_key(BestScoreReport::UNSENT_KEY));
}

TEST_F(BestScoreReportTest, AHigherBestThatGetsThroughClearsTheKeptOne) {
    peer_.answer("/rank", LocalHttpPeer::Answer::with(503, ""));
    report(50.0f);
    ASSERT_TRUE(BestScoreReport::unsent());
    peer_.answer("/rank", {});
    report(60.0f);
    frames(3);
    EXPECT_EQ(bodies(), (std::vector<std::string>{form("50.00"), form("60.00")}));
    EXPECT_FALSE(BestScoreReport::unsent());
}

TEST_F(BestScoreReportTest, ADamagedKeptBestIsDroppedWithALine) {
    for (const char* text : {"{", R"({"gsn":7,"nickname":"A","best":1})", "[]"}) {
        SCOPED_TRACE(text);
        eng::PlayerPrefs::set_string(BestScoreReport::UNSENT_KEY, text);
        EXPECT_FALSE(BestScoreReport::unsent());
        EXPECT_FALSE(eng::PlayerPrefs::has_key(BestScoreReport::UNSENT_KEY));
    }
    EXPECT_NE(all_lines().find("the kept unsent best is unreadable"), std::string::npos);
}

}  // namespace
