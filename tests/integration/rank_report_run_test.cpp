// The best-score report of the real binary, headless, played by the built-in player: every new
// best POSTs one rank_bestscore form to the game server, fields in order, when a member id is
// known and a server URL is set; otherwise nothing is sent. Checked against a recording local
// server and, end to end, against the reference game server.
#include <gtest/gtest.h>

#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "local_rank_server.h"
#include "platform/temp_folder.h"
#include "services/rank_api_form.h"
#include "skiffrun_process.h"
#include "support/local_http_peer.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* MEMBER_ID = "dev-member-42";
constexpr const char* NICKNAME = "Skipper";
constexpr int FRAMES = 6000;  // the perfect player's first runs

struct Played {
    RunResult run;
    std::vector<Json> events;

    std::vector<Json> named(const std::string& name) const {
        std::vector<Json> out;
        for (const Json& e : events) {
            if (e["event"] == name) out.push_back(e);
        }
        return out;
    }
    float best_dist() const { return events.back()["best_dist"].get<float>(); }
};

Played play(const TempFolder& dir, const std::vector<std::string>& settings) {
    const auto events = dir / "events.jsonl";
    std::vector<std::string> args = {"--headless",
                                     "--frames",
                                     std::to_string(FRAMES),
                                     "--data-dir",
                                     (dir / "data").string(),
                                     "--events",
                                     events.string(),
                                     "--seed",
                                     "11",
                                     "--bot",
                                     "perfect"};
    for (const std::string& s : settings) {
        args.push_back("--set");
        args.push_back(s);
    }
    Played p;
    p.run = run_skiffrun(args);
    std::ifstream in(events);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) p.events.push_back(Json::parse(line));
    }
    return p;
}

std::vector<std::string> field_names(const Json& fields) {
    std::vector<std::string> out;
    for (auto it = fields.begin(); it != fields.end(); ++it) out.push_back(it.key());
    return out;
}

TEST(RankReportRun, EveryNewBestSendsOneBestScoreFormWithItsFieldsInOrder) {
    LocalHttpPeer peer;
    TempFolder dir;
    const Played p =
        play(dir, {"net_url=" + peer.url("/rank"), std::string("dev_member_id=") + MEMBER_ID,
                   std::string("dev_nickname=") + NICKNAME});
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
    const std::regex form(std::string("pg=rank_bestscore&gsn=") + MEMBER_ID +
                          "&appId=681&point=[0-9]+\\.[0-9][0-9]&nickname=" + NICKNAME);
    for (const auto& r : reqs) {
        EXPECT_EQ(r.method, "POST");
        EXPECT_EQ(r.path, "/rank");
        EXPECT_TRUE(std::regex_match(r.body, form)) << r.body;
    }
    EXPECT_NE(reqs.back().body.find("point=" + RankApiForm::format_point(p.best_dist())),
              std::string::npos)
        << reqs.back().body;
}

TEST(RankReportRun, NothingIsSentWithoutAServerUrlOrWithoutAMemberId) {
    LocalHttpPeer peer;
    const std::vector<std::vector<std::string>> cases = {
        {std::string("dev_member_id=") + MEMBER_ID},  // no net_url
        {"net_url=" + peer.url("/rank")},             // nobody signed in
    };
    for (const auto& settings : cases) {
        SCOPED_TRACE(settings.front());
        TempFolder dir;
        const Played p = play(dir, settings);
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
    const Played p = play(dir, {"net_url=" + host + "/", std::string("dev_member_id=") + MEMBER_ID,
                                std::string("dev_nickname=") + NICKNAME});
    ASSERT_EQ(p.run.exit_code, 0) << p.run.err;
    ASSERT_GE(p.named("High_Score").size(), 1u);

    httplib::Client client("127.0.0.1", server->port());
    const auto answer = client.Post("/", httplib::Params{{"pg", "rank_realnumber"},
                                                         {"appId", "681"},
                                                         {"gsn", MEMBER_ID},
                                                         {"number", "100"},
                                                         {"nickname", NICKNAME}});
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->status, 200) << answer->body;
    const Json j = Json::parse(answer->body);
    EXPECT_EQ(j["result"], "success");
    EXPECT_EQ(j["data"]["rank"], 1);
    EXPECT_EQ(j["data"]["accPoint"], RankApiForm::format_point(p.best_dist()));
    ASSERT_EQ(j["data"]["top"].size(), 1u);
    EXPECT_EQ(j["data"]["top"][0]["nickname"], NICKNAME);
}

}  // namespace
