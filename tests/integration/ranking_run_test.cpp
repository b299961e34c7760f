// The ranking end to end on the real binary, headless, against the reference game server on a
// loopback port (embedded store, then Redis): the player opens the ranking, signs in with its
// button, plays a run to a new best and opens the ranking again; the server holds the reported
// best, the dialog's rows are the server's table, and a second opening within the minute sends
// nothing.
#include <gtest/gtest.h>

#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "child_process.h"
#include "json_lines.h"
#include "local_rank_server.h"
#include "platform/temp_folder.h"
#include "redis_process.h"
#include "services/rank_api_form.h"

namespace {

using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

constexpr const char* LIST = "Canvas/Ranking/panel/list/content/";
constexpr const char* MY = "Canvas/Ranking/panel/my_record/";
constexpr int RANKING_FRAMES = 13200;

// Frames are absolute; a headless frame is 0.02 s of game and real time, and frames run as fast
// as the machine goes, so each answer may take many frames. The list signing in brings (frame
// 300) is kept for a minute (3000 frames): the opening after the run (frame 10000) is far past
// it, and the last opening (frame 12800) is as late as its minute allows.
const std::vector<std::string> TRACK = {
    R"({"frame":100,"click":"Canvas/Lobby/btn_ranking"})",
    R"({"frame":300,"click":"Canvas/Ranking/panel/logon/btn_logon"})",
    R"({"frame":500,"click":"Canvas/Ranking/panel/btn_close"})",
    // No taps: the gauge runs out, the boat breaks, and the first run is always a new best.
    R"({"frame":560,"click":"Canvas/Lobby/btn_start"})",
    R"({"frame":900,"click":"Canvas/Result/panel/btn_collect"})",
    R"({"frame":10000,"click":"Canvas/Lobby/btn_ranking"})",
    R"({"frame":10400,"click":"Canvas/Ranking/panel/btn_close"})",
    R"({"frame":12800,"click":"Canvas/Lobby/btn_ranking"})",
};

struct RankingPlay {
    RunResult run;
    std::vector<Json> events;
    std::vector<Json> ui;

    std::vector<Json> http(const std::string& pg) const {
        std::vector<Json> out;
        for (const Json& e : events) {
            if (e["event"] == "http" && e["fields"].value("pg", "") == pg) out.push_back(e);
        }
        return out;
    }
    std::string text(const std::string& path) const {
        for (const Json& l : ui) {
            if (l["path"] == path && l.contains("text")) return l["text"];
        }
        return "<not shown: " + path + ">";
    }
    size_t rows() const {
        size_t n = 0;
        while (text(LIST + ("row_" + std::to_string(n + 1)) + "/rank").rfind("<not", 0) != 0) ++n;
        return n;
    }
};

RankingPlay play_ranking(const TempFolder& dir, int port) {
    const fs::path track = dir / "track.jsonl";
    {
        std::ofstream out(track);
        for (const std::string& line : TRACK) out << line << '\n';
    }
    RankingPlay p;
    p.run = run_skiffrun({"--headless", "--frames", std::to_string(RANKING_FRAMES), "--data-dir",
                          (dir / "data").string(), "--events", (dir / "events.jsonl").string(),
                          "--dump-ui", (dir / "ui.jsonl").string(), "--input", track.string(),
                          "--set", "net_url=http://127.0.0.1:" + std::to_string(port) + "/",
                          "--set", "net_wait=1"});
    p.events = read_json_lines(dir / "events.jsonl");
    p.ui = read_json_lines(dir / "ui.jsonl");
    return p;
}

Json server_list(int port, const std::string& gsn) {
    httplib::Client client("127.0.0.1", port);
    const auto answer = client.Post("/", httplib::Params{{"pg", "rank_realnumber"},
                                                         {"appId", "681"},
                                                         {"gsn", gsn},
                                                         {"number", "100"},
                                                         {"nickname", ""}});
    if (!answer || answer->status != 200) return Json();
    return Json::parse(answer->body, nullptr, false);
}

void check_ranking_run(const std::string& store, const TempFolder& dir) {
    ServerOptions options;
    options.store = store;
    options.threads = 2;
    std::string error;
    auto server = LocalRankServer::start(options, error);
    ASSERT_TRUE(server) << error;
    // Someone else is on the board already, with a best far above an idle run's.
    {
        httplib::Client client("127.0.0.1", server->port());
        const auto r = client.Post("/", httplib::Params{{"pg", "rank_bestscore"},
                                                        {"gsn", "900001"},
                                                        {"appId", "681"},
                                                        {"point", "5000.00"},
                                                        {"nickname", "<b>Ace</b>"}});
        ASSERT_TRUE(r && r->status == 200) << (r ? r->body : "no answer");
    }

    const RankingPlay p = play_ranking(dir, server->port());
    ASSERT_EQ(p.run.exit_code, 0) << p.run.err;

    // Asked anonymously, again after signing in, once after the run; the last opening reused it.
    const auto lists = p.http("rank_realnumber");
    ASSERT_EQ(lists.size(), 3u);
    EXPECT_EQ(lists[0]["fields"]["gsn"], "0");
    EXPECT_LT(lists[0]["frame"].get<int>(), 300);
    const std::string gsn = lists[1]["fields"]["gsn"];
    ASSERT_NE(gsn, "0") << "the sign-in button gave a member id";
    EXPECT_EQ(lists[2]["fields"]["gsn"], gsn);
    EXPECT_GT(lists[2]["frame"].get<int>(), 10000 - 1);
    EXPECT_LT(lists[2]["frame"].get<int>(), 12800);

    // The new best went out once, fields in order, and the server took it.
    const auto bests = p.http("rank_bestscore");
    ASSERT_EQ(bests.size(), 1u);
    EXPECT_EQ(field_names(bests[0]["fields"]),
              (std::vector<std::string>{"pg", "gsn", "appId", "point", "nickname"}));
    EXPECT_EQ(bests[0]["fields"]["gsn"], gsn);
    const float best = p.events.back()["best_dist"];
    ASSERT_GT(best, 0.0f);
    EXPECT_EQ(bests[0]["fields"]["point"], RankApiForm::format_point(best));

    const Json table = server_list(server->port(), gsn);
    ASSERT_EQ(table.value("result", ""), "success") << table.dump();
    EXPECT_EQ(table["data"]["rank"], 2);
    EXPECT_EQ(table["data"]["accPoint"], RankApiForm::format_point(best));
    const Json& top = table["data"]["top"];
    ASSERT_EQ(top.size(), 2u);

    // The dialog shows the server's table, row for row, and the player's own record.
    EXPECT_EQ(p.text(std::string(MY) + "my_rank"), "2");
    EXPECT_EQ(p.text(std::string(MY) + "my_dist"), RankApiForm::format_point(best));
    EXPECT_EQ(p.text(std::string(MY) + "my_nick"), bests[0]["fields"]["nickname"]);
    ASSERT_EQ(p.rows(), top.size());
    for (size_t i = 0; i < top.size(); ++i) {
        SCOPED_TRACE(i);
        const std::string row = LIST + ("row_" + std::to_string(i + 1)) + "/";
        EXPECT_EQ(p.text(row + "rank"), top[i]["rank"].dump());
        EXPECT_EQ(p.text(row + "nick"), top[i]["nickname"]);
        EXPECT_EQ(p.text(row + "distance"), top[i]["accPoint"].get<std::string>() + "m");
    }
    EXPECT_EQ(p.text(LIST + std::string("row_1/nick")), "<b>Ace</b>");
}

TEST(RankingRun, SignInPlayAndTheRankingShowsTheServersTableWithTheEmbeddedStore) {
    TempFolder dir;
    check_ranking_run("sqlite:" + (dir / "rank.sqlite3").string(), dir);
}

TEST(RankingRun, TheSameRunAgainstTheRedisStore) {
    std::string error;
    auto redis = RedisProcess::start(error);
    ASSERT_TRUE(redis) << error;
    TempFolder dir;
    check_ranking_run(redis->address(), dir);
}

}  // namespace
