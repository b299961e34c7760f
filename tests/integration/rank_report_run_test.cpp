// The best-score report of the real binary, headless, played by the built-in player: every new
// best POSTs one rank_bestscore form to the game server, fields in order, once the player has
// signed in from the settings dialog and a server URL is set; otherwise nothing is sent. Checked
// against a recording local server and, end to end, against the reference game server.
#include <gtest/gtest.h>

#include <httplib.h>

#include <functional>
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

// The points of the best-score forms the server received, in order.
std::vector<std::string> reported_points(const LocalHttpPeer& peer) {
    std::vector<std::string> out;
    const std::regex point("pg=rank_bestscore&.*&point=([0-9.]+)&.*");
    for (const auto& r : peer.requests()) {
        std::smatch m;
        if (std::regex_match(r.body, m, point)) out.push_back(m[1]);
    }
    return out;
}

std::vector<std::string> best_points(const GameRun& p) {
    std::vector<std::string> out;
    for (const auto& e : p.named("http")) {
        const Json f = e.value("fields", Json());
        if (f.is_object() && f.value("pg", "") == "rank_bestscore") out.push_back(f["point"]);
    }
    return out;
}

// The request queue is shared by every caller: the more-games catalogue, the configuration and
// the reports themselves. Whatever one of them meets, the reports of the others still go, and a
// best that could not be sent goes later.
TEST(RankReportRun, EveryBestReachesTheServerWhateverTheOtherRequestsMeet) {
    struct Case {
        const char* name;
        std::function<void(LocalHttpPeer&)> serve;
        std::vector<std::string> settings;  // besides the game server's URL
        const char* log;                    // what the run says of the failure
    };
    const std::vector<Case> cases = {
        {"failing catalogue",
         [](LocalHttpPeer& peer) { peer.answer("/more", LocalHttpPeer::Answer::with(500, "")); },
         {"more_game_url=/more"},
         "MoreGame catalogue request failed (HTTP status 500); retry 1 of 10"},
        {"hanging catalogue host",
         [](LocalHttpPeer& peer) { peer.answer("/more", LocalHttpPeer::Answer::held_back("[]")); },
         {"more_game_url=/more", "net_timeout=1"},
         "MoreGame catalogue request failed (NETWORK_TIMEOUT)"},
        {"first report times out",
         [](LocalHttpPeer& peer) {
             LocalHttpPeer::Answer hang = LocalHttpPeer::Answer::held_back("{}");
             hang.uses = 1;
             peer.answer("/rank", hang);
         },
         {"net_timeout=10"},
         " not sent; kept to send again"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalHttpPeer peer;
        c.serve(peer);
        std::vector<std::string> settings = {"net_url=" + peer.url("/rank")};
        for (const std::string& s : c.settings) {
            // "KEY=/path" names a path on the peer; "KEY=" the peer itself.
            const size_t eq = s.find('=');
            const std::string value = s.substr(eq + 1);
            settings.push_back(s.substr(0, eq + 1) +
                               (value.empty() || value[0] == '/' ? peer.url(value) : value));
        }
        TempFolder dir;
        const GameRun p = play_reports(dir, settings);
        ASSERT_EQ(p.run.exit_code, 0) << p.run.err;
        const auto bests = p.named("High_Score");
        ASSERT_GE(bests.size(), 2u) << "the case needs a second best behind the first";
        const auto sent = best_points(p);
        EXPECT_EQ(sent.size(), bests.size()) << "every best is sent";
        const auto reported = reported_points(peer);
        EXPECT_EQ(reported, sent);
        EXPECT_EQ(reported.empty() ? "" : reported.back(),
                  RankApiForm::format_point(p.best_dist()));
        EXPECT_NE(p.run.err.find(c.log), std::string::npos) << p.run.err;
    }
}

TEST(RankReportRun, ABestThatCouldNotBeSentGoesAtTheNextStart) {
    LocalHttpPeer peer;
    peer.answer("/rank", LocalHttpPeer::Answer::with(500, "down"));
    TempFolder dir;
    const std::vector<std::string> settings = {"net_url=" + peer.url("/rank")};
    const GameRun down = play_reports(dir, settings);
    ASSERT_EQ(down.run.exit_code, 0) << down.run.err;
    ASSERT_GE(down.named("High_Score").size(), 1u);
    const std::string best = RankApiForm::format_point(down.best_dist());
    EXPECT_EQ(reported_points(peer).back(), best);

    // The next start, the server back up and nobody playing: the kept best goes at once, once.
    peer.answer("/rank", LocalHttpPeer::Answer::with(200, R"({"result":"success"})"));
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        const size_t before = peer.requests().size();
        const GameRun up = GameRun::play(dir, 200, {}, settings, "");
        ASSERT_EQ(up.run.exit_code, 0) << up.run.err;
        const auto reqs = peer.requests();
        ASSERT_EQ(reqs.size() - before, start == 0 ? 1u : 0u) << up.run.err;
        if (start == 0) {
            EXPECT_EQ(reported_points(peer).back(), best);
        }
    }
}

TEST(RankReportRun, AReportIsNeverRedirectedToAnotherHost) {
    LocalHttpPeer peer;
    LocalHttpPeer elsewhere;
    // The same machine under another name: another host to the game.
    peer.answer("/rank",
                LocalHttpPeer::Answer::redirect(
                    "http://localhost:" + std::to_string(elsewhere.port()) + "/rank", 307));
    TempFolder dir;
    const GameRun p = play_reports(dir, {"net_url=" + peer.url("/rank")});
    ASSERT_EQ(p.run.exit_code, 0) << p.run.err;
    ASSERT_GE(p.named("High_Score").size(), 1u);
    EXPECT_FALSE(reported_points(peer).empty());
    EXPECT_TRUE(elsewhere.requests().empty()) << "the member id and nickname went to another host";
    EXPECT_NE(p.run.err.find("redirect to another host (localhost) refused"), std::string::npos)
        << p.run.err;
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
