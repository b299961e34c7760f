// Nicknames from everywhere on the ranking, in a real window (private Xvfb): the reference game
// server has Korean, Japanese, Arabic, Hebrew, Thai and Latin names on its board; the list is
// opened and shot, and every name's box in the picture holds ink, as wide as the name, where
// before shaping a Korean or Japanese name drew as boxes or as nothing.
#include <gtest/gtest.h>

#include <httplib.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "boot_frames.h"
#include "json_lines.h"
#include "local_rank_server.h"
#include "platform/temp_folder.h"
#include "png_image.h"
#include "xvfb_fixture.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* NICK_ROWS = "Canvas/Ranking/panel/list/content/";

struct Player {
    const char* nickname;
    const char* point;
};

const Player PLAYERS[] = {
    {"김민준", "912.50"}, {"さくら太郎", "811.00"}, {"سارة علي", "705.25"}, {"AVA Wave", "610.00"},
    {"שרה", "502.75"},    {"สมชาย", "401.10"},      {"Ёжик 42", "300.40"},
};

int characters(const std::string& utf8) {
    return static_cast<int>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// Columns of the box (reference units, y up) whose
// pixels differ clearly from the box's commonest colour: where glyphs were drawn.
struct Ink {
    int columns = 0;
    int left = 1 << 30, right = -1;
};

Ink ink_in(const PngImage& img, const Json& box) {
    // The window may come out smaller than asked (the display's size): the layout is
    // letterboxed into it at one scale.
    const double scale = std::min(img.width / 720.0, img.height / 1280.0);
    const double left = (img.width - 720.0 * scale) / 2, top = (img.height - 1280.0 * scale) / 2;
    const auto bx = box[0].get<double>(), by = box[1].get<double>();
    const auto bw = box[2].get<double>(), bh = box[3].get<double>();
    const int x0 = std::max(0, static_cast<int>(left + bx * scale));
    const int x1 = std::min(img.width, static_cast<int>(left + (bx + bw) * scale));
    const int y0 = std::max(0, static_cast<int>(top + (1280.0 - by - bh) * scale));
    const int y1 = std::min(img.height, static_cast<int>(top + (1280.0 - by) * scale));
    std::map<int, int> counts;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const Rgb c = img.at(x, y);
            ++counts[(c.r / 16) << 8 | (c.g / 16) << 4 | (c.b / 16)];
        }
    }
    Ink ink;
    if (counts.empty()) return ink;
    const int bg = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                       return a.second < b.second;
                   })->first;
    const Rgb back{(bg >> 8) * 16 + 8, ((bg >> 4) & 15) * 16 + 8, (bg & 15) * 16 + 8};
    for (int x = x0; x < x1; ++x) {
        int marked = 0;
        for (int y = y0; y < y1; ++y) {
            const Rgb c = img.at(x, y);
            if (std::abs(c.r - back.r) + std::abs(c.g - back.g) + std::abs(c.b - back.b) > 120)
                ++marked;
        }
        if (marked > 0) {
            ++ink.columns;
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
        }
    }
    return ink;
}

class RankingNicknamesWindow : public XvfbFixture {};

TEST_F(RankingNicknamesWindow, EveryScriptOnTheBoardIsDrawnInItsRow) {
    TempFolder dir;
    ServerOptions options;
    options.store = "sqlite:" + (dir / "rank.sqlite3").string();
    std::string error;
    auto server = LocalRankServer::start(options, error);
    ASSERT_TRUE(server) << error;
    const std::string url = "net_url=http://127.0.0.1:" + std::to_string(server->port()) + "/";

    httplib::Client client("127.0.0.1", server->port());
    int id = 700000;
    for (const Player& p : PLAYERS) {
        const auto r = client.Post("/", httplib::Params{{"pg", "rank_bestscore"},
                                                        {"gsn", std::to_string(++id)},
                                                        {"appId", "681"},
                                                        {"point", p.point},
                                                        {"nickname", p.nickname}});
        ASSERT_TRUE(r && r->status == 200) << (r ? r->body : "no answer");
    }

    // Signed in headless first, so the window session's list request carries a member id.
    const auto sign_in = dir.write(
        "sign_in.jsonl",
        track_after_boot({R"({"frame":2,"click":"Canvas/Lobby/btn_ranking"})",
                          R"({"frame":60,"click":"Canvas/Ranking/panel/logon/btn_logon"})",
                          R"({"frame":200,"quit":true})"}));
    const RunResult first =
        run_skiffrun({"--headless", "--frames", "400", "--data-dir", (dir / "data").string(),
                      "--input", sign_in.string(), "--set", url, "--set", "ad_fill=0"});
    ASSERT_EQ(first.exit_code, 0) << first.err;

    const auto shot_file = dir / "ranking.png";
    const auto shot = dir.write(
        "shot.jsonl", track_after_boot({R"({"frame":20,"click":"Canvas/Lobby/btn_ranking"})",
                                        R"({"frame":260,"quit":true})"}));
    const RunResult r = run_on_display(
        {"--window", "720x1280", "--frames", "900", "--data-dir", (dir / "data").string(),
         "--input", shot.string(), "--dump-ui", (dir / "ui.jsonl").string(), "--screenshot",
         std::to_string(BOOT_FRAMES + 250) + ":" + shot_file.string(), "--set", url, "--set",
         "ad_fill=0", "--set", "overlay=0"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const PngImage img = load_png(shot_file);
    ASSERT_GT(img.width, 300) << r.err;
    const double scale = std::min(img.width / 720.0, img.height / 1280.0);

    std::map<std::string, Json> boxes;
    for (const Json& l : read_json_lines(dir / "ui.jsonl")) {
        const std::string path = l["path"];
        if (path.rfind(NICK_ROWS, 0) == 0 && path.ends_with("/nick") && l.contains("box"))
            boxes[l["text"]] = l["box"];
    }
    for (const Player& p : PLAYERS) {
        SCOPED_TRACE(p.nickname);
        ASSERT_TRUE(boxes.count(p.nickname)) << "not listed; " << r.err;
        const Ink ink = ink_in(img, boxes[p.nickname]);
        const int chars = characters(p.nickname);
        // Every character leaves a few columns of ink; boxes or blanks would not spread so.
        EXPECT_GE(ink.columns, chars * 6 * scale) << ink.left << ".." << ink.right;
        EXPECT_GE(ink.right - ink.left, chars * 10 * scale);
    }
}

}  // namespace
