// The ranking list scrolls under a finger: a signed-in player ranked last of 17 on the reference
// game server opens the ranking in a real window (private Xvfb), drags the list up twice, and the
// lower rows, their own row among them, come into the list's view while the top rows leave it.
// A window run paces to real time, so the server's answer is in long before the drag.
#include <gtest/gtest.h>

#include <httplib.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "boot_frames.h"
#include "json_lines.h"
#include "local_rank_server.h"
#include "platform/temp_folder.h"
#include "xvfb_fixture.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* ROWS_PATH = "Canvas/Ranking/panel/list/content/";
constexpr int PLAYERS_ABOVE = 16;

struct RowLabel {
    std::string text;
    Json box;
    Json clip;
};

RowLabel row_label(const std::vector<Json>& ui, const std::string& path) {
    for (const Json& l : ui) {
        if (l["path"] == path && l.contains("text")) return {l["text"], l["box"], l["clip"]};
    }
    return {"<not shown: " + path + ">", Json(), Json()};
}

bool whole_in_view(const RowLabel& l) {
    return !l.box.is_null() && l.box == l.clip;
}

bool out_of_view(const RowLabel& l) {
    return !l.clip.is_null() && (l.clip[2] == 0.0 || l.clip[3] == 0.0);
}

std::string track_text(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : after_boot(lines)) out += l + "\n";
    return out;
}

class RankingScrollWindow : public XvfbFixture {};

TEST_F(RankingScrollWindow, ADragBringsTheLowerRowsAndThePlayersOwnRowIntoView) {
    TempFolder dir;
    ServerOptions options;
    options.store = "sqlite:" + (dir / "rank.sqlite3").string();
    std::string error;
    auto server = LocalRankServer::start(options, error);
    ASSERT_TRUE(server) << error;
    const std::string url = "net_url=http://127.0.0.1:" + std::to_string(server->port()) + "/";

    // Headless: the ranking's sign-in button gives the player a member id, which the list
    // request then carries with the nickname.
    const auto sign_in =
        dir.write("sign_in.jsonl",
                  track_text({R"({"frame":2,"click":"Canvas/Lobby/btn_ranking"})",
                              R"({"frame":60,"click":"Canvas/Ranking/panel/logon/btn_logon"})",
                              R"({"frame":200,"quit":true})"}));
    const RunResult first =
        run_skiffrun({"--headless", "--frames", "400", "--data-dir", (dir / "data").string(),
                      "--events", (dir / "events.jsonl").string(), "--input", sign_in.string(),
                      "--set", url, "--set", "ad_fill=0"});
    ASSERT_EQ(first.exit_code, 0) << first.err;
    std::string gsn, nick;
    for (const Json& e : read_json_lines(dir / "events.jsonl")) {
        if (e["event"] == "http" && e["fields"].value("pg", "") == "rank_realnumber" &&
            e["fields"].value("gsn", "0") != "0") {
            gsn = e["fields"]["gsn"];
            nick = e["fields"]["nickname"];
        }
    }
    ASSERT_FALSE(gsn.empty()) << first.err;

    // Sixteen players above, the player last.
    httplib::Client client("127.0.0.1", server->port());
    auto report = [&](const std::string& id, const std::string& name, const std::string& point) {
        const auto r = client.Post("/", httplib::Params{{"pg", "rank_bestscore"},
                                                        {"gsn", id},
                                                        {"appId", "681"},
                                                        {"point", point},
                                                        {"nickname", name}});
        ASSERT_TRUE(r && r->status == 200) << (r ? r->body : "no answer");
    };
    for (int i = 1; i <= PLAYERS_ABOVE; ++i) {
        report(std::to_string(900000 + i), "Rider" + std::to_string(i),
               std::to_string(2000 - i * 100) + ".50");
    }
    report(gsn, nick, "12.25");

    // The list is 640 units tall and 17 rows take about 1,700: two upward drags of 700 (track
    // points run top-down), each from near the list's foot, reach its end.
    const auto shot = dir.write(
        "shot.jsonl", track_text({R"({"frame":20,"click":"Canvas/Lobby/btn_ranking"})",
                                  R"({"frame":200,"drag":[[360,820],[360,120]],"frames":20})",
                                  R"({"frame":240,"drag":[[360,820],[360,120]],"frames":20})",
                                  R"({"frame":320,"quit":true})"}));
    const RunResult r = run_on_display({"--window", "270x480", "--frames", "900", "--data-dir",
                                        (dir / "data").string(), "--input", shot.string(),
                                        "--dump-ui", (dir / "ui.jsonl").string(), "--set", url,
                                        "--set", "ad_fill=0", "--set", "overlay=0"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const auto ui = read_json_lines(dir / "ui.jsonl");

    const auto row = [&](int n, const char* part) {
        return row_label(ui, ROWS_PATH + ("row_" + std::to_string(n)) + "/" + part);
    };
    ASSERT_EQ(row(PLAYERS_ABOVE + 1, "rank").text, std::to_string(PLAYERS_ABOVE + 1)) << r.err;
    EXPECT_EQ(row(PLAYERS_ABOVE + 1, "nick").text, nick);
    for (int n = 12; n <= PLAYERS_ABOVE + 1; ++n) {
        SCOPED_TRACE(n);
        EXPECT_TRUE(whole_in_view(row(n, "rank"))) << row(n, "rank").clip.dump();
        EXPECT_TRUE(whole_in_view(row(n, "nick")));
        EXPECT_TRUE(whole_in_view(row(n, "distance")));
    }
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        EXPECT_TRUE(out_of_view(row(n, "rank"))) << row(n, "rank").clip.dump();
    }
}

}  // namespace
