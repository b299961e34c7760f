// The best-score report of the real binary, headless, played by the built-in player: every new
// best POSTs one rank_bestscore form to the game server, fields in order, once the player has
// signed in from the settings dialog and a server URL is set; otherwise nothing is sent. Checked
// against a recording local server and, end to end, against the reference game server.
#include <gtest/gtest.h>

#include <httplib.h>

#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game_run.h"
#include "json_lines.h"
#include "local_rank_server.h"
#include "platform/temp_folder.h"
#include "services/rank_api_form.h"
#include "support/local_http_peer.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr int REPORT_FRAMES = 6000;  // the perfect player's first runs

// The built-in player's first runs, signed in first when asked.
GameRun play_reports(const TempFolder& dir, const std::vector<std::string>& settings,
                     bool sign_in = true) {
    return GameRun::play(dir, REPORT_FRAMES, sign_in ? sign_in_track() : std::vector<std::string>{},
                         settings, "perfect");
}

TEST(RankReportRun, EveryNewBestSendsOneBestScoreFormWithItsFieldsInOrder) {
    LocalHttpPeer peer;
    TempFolder dir;
    const GameRun p = play_reports(dir, {"net_url=" + peer.url("/rank")});
    ASSERT_EQ(p.run.exit_code, 0) << p.run.err;
    const auto bests = p.named("High_Score");
    ASSERT_GE(bests.size(), 1u) << "the first run is always a new best";

    // One POST per new best, logged in the frame the best was stored.
    const auto sent = p.named("http");
    ASSERT_EQ(sent.size(), bests.size());
    for (size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(sent[i]["frame"], bests[i]["frame"]);
        EXPECT_EQ(sent[i]["method"], "POST");
        EXPECT_EQ(sent[i]["url"], peer.url("/rank"));
        EXPECT_EQ(field_names(sent[i]["fields"]),
                  (std::vector<std::string>{"pg", "gsn", "appId", "point", "nickname"}));
    }
    EXPECT_EQ(sent.back()["fields"]["point"], RankApiForm::format_point(p.best_dist()));

    // The server saw the same forms, byte for byte in that order.
    ASSERT_TRUE(peer.wait_for_requests(bests.size()));
    const auto reqs = peer.requests();
    ASSERT_EQ(reqs.size(), bests.size());
    // The member id the publisher SDK made, and the nickname it gave.
    const std::string member = sent.front()["fields"]["gsn"];
    ASSERT_TRUE(std::regex_match(member, std::regex("[1-9][0-9]{15}"))) << member;
    const std::string nickname = "Skipper" + member.substr(12);
    const std::regex form("pg=rank_bestscore&gsn=" + member +
                          "&appId=681&point=[0-9]+\\.[0-9][0-9]&nickname=" + nickname);
    for (const auto& r : reqs) {
        EXPECT_EQ(r.method, "POST");
        EXPECT_EQ(r.path, "/rank");
        EXPECT_TRUE(std::regex_match(r.body, form)) << r.body;
    }
    EXPECT_NE(reqs.back().body.find("point=" + RankApiForm::format_point(p.best_dist())),
              std::string::npos)
        << reqs.back().body;
    // The access token of the sign-in stays in memory: no output has anything its shape.
    for (const auto& [name, bytes] : p.outputs()) EXPECT_LT(longest_hex_run(bytes), 48u) << name;
    for (const auto& r : reqs) EXPECT_LT(longest_hex_run(r.body), 48u);
}

TEST(RankReportRun, NothingIsSentWithoutAServerUrlOrWithoutASignIn) {
    LocalHttpPeer peer;
    const struct {
        const char* name;
        std::vector<std::string> settings;
        bool sign_in;
    } cases[] = {
        {"no net_url", {}, true},
        {"nobody signed in", {"net_url=" + peer.url("/rank")}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        const GameRun p = play_reports(dir, c.settings, c.sign_in);
        ASSERT_EQ(p.run.exit_code, 0) << p.run.err;
        EXPECT_GE(p.named("High_Score").size(), 1u);
        EXPECT_TRUE(p.named("http").empty());
    }
    EXPECT_TRUE(peer.requests().empty());
}

TEST(RankReportRun, TheReferenceGameServerStoresTheBestTheGameReports) {
    TempFolder dir;
    ServerOptions options;
    options.store = "sqlite:" + (dir / "rank.sqlite3").string();
    options.threads = 2;
    std::string error;
    auto server = LocalRankServer::start(options, error);
    ASSERT_TRUE(server) << error;
    const std::string host = "127.0.0.1:" + std::to_string(server->port());

    // No scheme in the setting: the game adds "http://".
    const GameRun p = play_reports(dir, {"net_url=" + host + "/"});
    ASSERT_EQ(p.run.exit_code, 0) << p.run.err;
    ASSERT_GE(p.named("High_Score").size(), 1u);
    const auto sent = p.named("http");
    ASSERT_FALSE(sent.empty());
    const std::string member = sent.front()["fields"]["gsn"];
    const std::string nickname = sent.front()["fields"]["nickname"];

    httplib::Client client("127.0.0.1", server->port());
    const auto answer = client.Post("/", httplib::Params{{"pg", "rank_realnumber"},
                                                         {"appId", "681"},
                                                         {"gsn", member},
                                                         {"number", "100"},
                                                         {"nickname", nickname}});
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->status, 200) << answer->body;
    const Json j = Json::parse(answer->body);
    EXPECT_EQ(j["result"], "success");
    EXPECT_EQ(j["data"]["rank"], 1);
    EXPECT_EQ(j["data"]["accPoint"], RankApiForm::format_point(p.best_dist()));
    ASSERT_EQ(j["data"]["top"].size(), 1u);
    EXPECT_EQ(j["data"]["top"][0]["nickname"], nickname);
}

}  // namespace
