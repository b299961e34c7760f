// The more-games popup of the real binary, headless, played by the built-in player against a
// local server that serves the remote configuration, the catalogue and its pictures: the popup
// shows after a run, a picture is fetched once across starts and again only when its entry's
// date changes, and bad catalogues or pictures (hostile ones too: a decompression bomb, a JPEG
// repeating its scan) leave no popup and a clear log line.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/nrbf_string_file.h"
#include "engine/render/png_encode.h"
#include "game_run.h"
#include "platform/temp_folder.h"
#include "services/more_game_popup.h"
#include "support/hostile_pictures.h"
#include "support/local_http_peer.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr int MORE_GAME_FRAMES = 3000;  // the perfect player's first run and its reset
constexpr const char* CATALOGUE = "/more_games.json";
constexpr const char* PICTURE = "/promo/7.png";

std::string png(int width, int height) {
    std::vector<unsigned char> rgba(static_cast<size_t>(width) * height * 4);
    // Small pictures get a pattern; large ones stay flat so they pack well below the transfer cap.
    if (width <= 512) {
        for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<unsigned char>(i * 7 % 251);
    }
    return eng::encode_png(rgba.data(), width, height).value_or("");
}

Json entry(const LocalHttpPeer& peer, int app_id, const std::string& date) {
    return {{"app_id", std::to_string(app_id)},
            {"material_id", "3"},
            {"material_type", "image"},
            {"material_link", peer.url(PICTURE)},
            {"link_url_aos", "market://details?id=com.halyard.other"},
            {"link_url_ios", "https://apps.apple.com/app/id1"},
            {"update_date", date}};
}

// Whether a label whose path ends so shows that text.
bool shows_text(const GameRun& r, const std::string& path_end, const std::string& text) {
    for (const Json& l : r.ui) {
        const std::string path = l.value("path", "");
        if (path.size() >= path_end.size() &&
            path.compare(path.size() - path_end.size(), path_end.size(), path_end) == 0 &&
            l.value("text", "") == text)
            return true;
    }
    return false;
}

struct MoreGameRun : ::testing::Test {
    LocalHttpPeer peer;
    TempFolder dir;
    TempFolder fresh;  // for a second look at the same run

    void SetUp() override {
        // Every run asks for the popup after each run.
        for (const char* path : {"/Skiffrun/DEV/config.json", "/Skiffrun/LIVE/config.json"})
            peer.answer(path, LocalHttpPeer::Answer::with(200, R"([{"moregame":1}])"));
    }

    // The perfect player's first run and its reset; the data folder stays from run to run.
    GameRun play(const std::vector<std::string>& settings) {
        return GameRun::play(dir, MORE_GAME_FRAMES, {}, settings, "perfect", 5);
    }
    GameRun play() { return play(served()); }
    // The same run in a fresh folder, with one track line.
    GameRun play_afresh(const std::string& track_line) const {
        return GameRun::play(fresh, MORE_GAME_FRAMES, {track_line}, served(), "perfect", 5);
    }
    std::vector<std::string> served() const {
        return {"config_host=" + peer.url(""), "more_game_url=" + peer.url(CATALOGUE)};
    }

    // The frame the popup first showed in, counted as an input track counts (from the game
    // scene's first frame); the same in a run of a fresh folder with the same seed.
    static int popup_track_frame(const GameRun& r) {
        const auto shown = r.named("View_MoreGame");
        return shown.empty() ? -1 : shown.front()["frame"].get<int>() - BOOT_FRAMES;
    }

    // Cached picture files in the data folder, by name.
    std::vector<std::string> cached_pictures() const {
        std::vector<std::string> names;
        for (const auto& f : std::filesystem::directory_iterator(dir / "data")) {
            const std::string name = f.path().filename().string();
            if (name.starts_with("MC_")) names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    size_t picture_requests() const {
        size_t n = 0;
        for (const auto& r : peer.requests()) n += r.path == PICTURE;
        return n;
    }
};

TEST_F(MoreGameRun, PopupShowsAfterARunAndItsPictureIsFetchedOnceUntilItsDateChanges) {
    peer.answer(PICTURE, LocalHttpPeer::Answer::with(200, png(136, 68)));
    const auto serve_date = [&](const std::string& date) {
        peer.answer(CATALOGUE,
                    LocalHttpPeer::Answer::with(200, Json::array({entry(peer, 7, date)}).dump()));
    };

    serve_date("2024-05-01 10:00:00");
    const GameRun first = play();
    ASSERT_EQ(first.run.exit_code, 0) << first.run.err;
    EXPECT_GE(first.count("View_MoreGame"), 1);
    EXPECT_TRUE(shows_text(first, "PopupMoreGame/frame/txt_title", "More games")) << first.run.err;
    EXPECT_EQ(picture_requests(), 1u);

    const GameRun second = play();
    ASSERT_EQ(second.run.exit_code, 0) << second.run.err;
    EXPECT_GE(second.count("View_MoreGame"), 1) << "the cached picture is shown";
    EXPECT_EQ(picture_requests(), 1u) << "an unchanged entry is not fetched again";

    serve_date("2024-06-01T08:30:00");
    const GameRun third = play();
    ASSERT_EQ(third.run.exit_code, 0) << third.run.err;
    EXPECT_GE(third.count("View_MoreGame"), 1);
    EXPECT_EQ(picture_requests(), 2u) << "a new date fetches the picture again";
}

// One show at a time: the payout's interstitial comes up as the result closes, and the popup
// waits until the player has closed it. A best far out of reach: no level-up show comes first.
TEST_F(MoreGameRun, PopupWaitsForTheInterstitialToClose) {
    std::filesystem::create_directories(dir / "data");
    {
        std::ofstream out(dir / "data" / "usr_0.bytes", std::ios::binary);
        out << NrbfStringFile::encode("0,100000,0,0,0,0,0,0");
        ASSERT_TRUE(out.good());
    }
    peer.answer(PICTURE, LocalHttpPeer::Answer::with(200, png(136, 68)));
    peer.answer(CATALOGUE, LocalHttpPeer::Answer::with(
                               200, Json::array({entry(peer, 7, "2024-05-01 10:00:00")}).dump()));
    const GameRun p = play();
    ASSERT_EQ(p.run.exit_code, 0) << p.run.err;
    std::optional<int64_t> closed;
    for (const Json& e : p.named("ad")) {
        if (e["ad"] == "interstitial" && e["what"] == "closed" && !closed) closed = e["frame"];
    }
    const auto popups = p.named("View_MoreGame");
    ASSERT_TRUE(closed) << "no interstitial was shown";
    ASSERT_FALSE(popups.empty());
    EXPECT_GE(popups.front()["frame"].get<int64_t>(), *closed);
}

TEST_F(MoreGameRun, BadCataloguesAndPicturesLeaveNoPopupAndSayWhy) {
    struct Case {
        const char* name;
        std::string catalogue;
        LocalHttpPeer::Answer picture;
        const char* log;
    };
    const std::string good_picture = png(64, 32);
    std::vector<Json> thousands;
    for (int i = 0; i < 5000; ++i) thousands.push_back({{"app_id", "x"}});
    const std::vector<Case> cases = {
        {"not_json", "<html>down</html>", LocalHttpPeer::Answer::with(200, good_picture),
         "not JSON"},
        {"wrong_shape", R"({"data":"none"})", LocalHttpPeer::Answer::with(200, good_picture),
         "not a list of entries"},
        {"wrong_types", Json::array({1, "two", {{"app_id", {{"a", 1}}}}}).dump(),
         LocalHttpPeer::Answer::with(200, good_picture), "app_id is not a positive"},
        {"thousands_unusable", Json(thousands).dump(),
         LocalHttpPeer::Answer::with(200, good_picture), "only the first 256 are read"},
        {"garbage_picture", Json::array({entry(peer, 7, "2024-05-01 10:00:00")}).dump(),
         LocalHttpPeer::Answer::with(200, "\x89PNG not really"), "Net Img Load Err"},
        {"huge_picture", Json::array({entry(peer, 7, "2024-05-01 10:00:00")}).dump(),
         LocalHttpPeer::Answer::with(200, png(1100, 1100)), "over the cap"},
        {"picture_inflating_past_its_size",
         Json::array({entry(peer, 7, "2024-05-01 10:00:00")}).dump(),
         LocalHttpPeer::Answer::with(200, hostile::png_bomb(64u << 20)), "inflates past"},
        {"jpeg_repeating_its_scan", Json::array({entry(peer, 7, "2024-05-01 10:00:00")}).dump(),
         LocalHttpPeer::Answer::with(200, hostile::jpeg_repeating_scan(2000)), "JPEG scans"},
        {"missing_picture", Json::array({entry(peer, 7, "2024-05-01 10:00:00")}).dump(),
         LocalHttpPeer::Answer::with(404, "gone"), "HTTP status 404"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        peer.answer(CATALOGUE, LocalHttpPeer::Answer::with(200, c.catalogue));
        peer.answer(PICTURE, c.picture);
        const GameRun p = play();
        EXPECT_EQ(p.run.exit_code, 0) << p.run.err;
        EXPECT_EQ(p.count("View_MoreGame"), 0);
        EXPECT_FALSE(shows_text(p, "PopupMoreGame/frame/txt_title", "More games"));
        EXPECT_NE(p.run.err.find(c.log), std::string::npos) << p.run.err;
        EXPECT_GE(p.count("exit"), 1) << "the run went on to its end";
    }
}

TEST_F(MoreGameRun, ThousandsOfEntriesKeepTheFirstUsableOnes) {
    peer.answer(PICTURE, LocalHttpPeer::Answer::with(200, png(68, 34)));
    Json list = Json::array();
    for (int i = 1; i <= 3000; ++i) list.push_back(entry(peer, i, "2024-05-01 10:00:00"));
    peer.answer(CATALOGUE, LocalHttpPeer::Answer::with(200, list.dump()));
    const GameRun p = play();
    ASSERT_EQ(p.run.exit_code, 0) << p.run.err;
    EXPECT_NE(p.run.err.find("the first 16 usable entries are kept"), std::string::npos)
        << p.run.err;
    EXPECT_EQ(picture_requests(), 16u);
    EXPECT_GE(p.count("View_MoreGame"), 1);
}

// The configuration and the catalogue share the request queue: one failing must not drop the other.
TEST_F(MoreGameRun, AFailedConfigurationDownloadStillLetsTheCatalogueThrough) {
    peer.answer("/Skiffrun/DEV/config.json", LocalHttpPeer::Answer::with(503, "busy"));
    peer.answer(PICTURE, LocalHttpPeer::Answer::with(200, png(68, 34)));
    peer.answer(CATALOGUE, LocalHttpPeer::Answer::with(
                               200, Json::array({entry(peer, 7, "2024-05-01 10:00:00")}).dump()));
    const GameRun p = play();
    ASSERT_EQ(p.run.exit_code, 0) << p.run.err;
    EXPECT_NE(p.run.err.find("Remote configuration not downloaded"), std::string::npos);
    EXPECT_NE(p.run.err.find("MoreGame pictures loaded: 1 of 1"), std::string::npos) << p.run.err;
    EXPECT_EQ(picture_requests(), 1u);
}

TEST_F(MoreGameRun, ATallPictureKeepsTheCloseButtonOnTheScreen) {
    // 4 x 2048 is within the caps; at the popup's full width it would be 348,160 units tall.
    peer.answer(PICTURE, LocalHttpPeer::Answer::with(200, png(4, 2048)));
    peer.answer(CATALOGUE, LocalHttpPeer::Answer::with(
                               200, Json::array({entry(peer, 7, "2024-05-01 10:00:00")}).dump()));
    const GameRun shown = play();
    ASSERT_EQ(shown.run.exit_code, 0) << shown.run.err;
    const int frame = popup_track_frame(shown);
    ASSERT_GE(frame, 0) << shown.run.err;
    EXPECT_TRUE(shows_text(shown, "PopupMoreGame/frame/txt_title", "More games"));

    // The close button's place once the frame fits the screen: its top-right corner, a margin
    // below the screen's top (track points: origin top-left, y down).
    const float frame_top = MoreGamePopup::SCREEN_MARGIN;
    const float close_x = 360.0f + MoreGamePopup::FRAME_WIDTH / 2 - 30.0f;
    const std::string tap =
        Json{{"frame", frame + 10}, {"tap", {close_x, frame_top + 30.0f}}}.dump();
    const GameRun closed = play_afresh(tap);
    ASSERT_EQ(closed.run.exit_code, 0) << closed.run.err;
    EXPECT_EQ(popup_track_frame(closed), frame);
    EXPECT_FALSE(shows_text(closed, "PopupMoreGame/frame/txt_title", "More games"))
        << "a tap on the close button closed the popup";
}

TEST_F(MoreGameRun, OutsideLinksReachTheLogEscapedAndCut) {
    peer.answer(PICTURE, LocalHttpPeer::Answer::with(200, png(136, 68)));
    Json store_link = entry(peer, 7, "2024-05-01 10:00:00");
    store_link["link_url_aos"] = "javascript:alert(1)\n[error] forged by the store link";
    Json forged_picture = entry(peer, 8, "2024-05-01 10:00:00");
    forged_picture["material_link"] = peer.url("/promo/8.png\n[error] forged by a picture");
    Json huge_picture = entry(peer, 9, "2024-05-01 10:00:00");
    huge_picture["material_link"] = peer.url("/promo/" + std::string(900 * 1024, 'a'));
    peer.answer(CATALOGUE,
                LocalHttpPeer::Answer::with(
                    200, Json::array({store_link, forged_picture, huge_picture}).dump()));
    const GameRun shown = play();
    ASSERT_EQ(shown.run.exit_code, 0) << shown.run.err.substr(0, 4000);
    const int frame = popup_track_frame(shown);
    ASSERT_GE(frame, 0) << shown.run.err.substr(0, 4000);
    // A tap on the picture opens the entry's store link, which the opener refuses.
    const std::string tap = Json{{"frame", frame + 10}, {"tap", {360, 640}}}.dump();
    const GameRun p = play_afresh(tap);
    EXPECT_EQ(popup_track_frame(p), frame);
    ASSERT_EQ(p.run.exit_code, 0) << p.run.err.substr(0, 4000);
    EXPECT_NE(p.run.err.find("Refused to open URL \"javascript:alert(1)\\n[error] forged"),
              std::string::npos)
        << p.run.err.substr(0, 4000);
    EXPECT_NE(p.run.err.find("8.png\\n[error] forged by a picture"), std::string::npos)
        << p.run.err.substr(0, 4000);
    EXPECT_NE(p.run.err.find("aaaa... ("), std::string::npos) << "the huge link is cut";
    std::istringstream lines(p.run.err);
    for (std::string line; std::getline(lines, line);) {
        EXPECT_FALSE(line.starts_with("[error] forged")) << line;
        EXPECT_LT(line.size(), 2000u) << line.substr(0, 200);
    }
}

TEST_F(MoreGameRun, OnlyThePicturesOfTheCurrentCatalogueStayCached) {
    peer.answer(PICTURE, LocalHttpPeer::Answer::with(200, png(68, 34)));
    // Four starts, each with a catalogue of two apps, one of them new.
    for (int start = 1; start <= 4; ++start) {
        SCOPED_TRACE(start);
        peer.answer(CATALOGUE, LocalHttpPeer::Answer::with(
                                   200, Json::array({entry(peer, start, "2024-05-01 10:00:00"),
                                                     entry(peer, start + 1, "2024-05-01 10:00:00")})
                                            .dump()));
        const GameRun p = play();
        ASSERT_EQ(p.run.exit_code, 0) << p.run.err;
        EXPECT_EQ(cached_pictures(),
                  (std::vector<std::string>{"MC_" + std::to_string(start) + ".bytes",
                                            "MC_" + std::to_string(start + 1) + ".bytes"}));
        if (start > 1) {
            const std::string prefs = TempFolder::read(dir / "data" / "prefs.json");
            EXPECT_EQ(prefs.find("\"MC_" + std::to_string(start - 1) + "\""), std::string::npos)
                << "the dropped app's date went with its picture: " << prefs;
            EXPECT_NE(prefs.find("\"MC_" + std::to_string(start) + "\""), std::string::npos);
        }
    }
    // An answer that is not a catalogue deletes nothing.
    peer.answer(CATALOGUE, LocalHttpPeer::Answer::with(200, "<html>down</html>"));
    const GameRun down = play();
    ASSERT_EQ(down.run.exit_code, 0) << down.run.err;
    EXPECT_EQ(cached_pictures(), (std::vector<std::string>{"MC_4.bytes", "MC_5.bytes"}));
}

TEST_F(MoreGameRun, WithoutACatalogueSettingNothingIsAskedAndNoPopupShows) {
    const GameRun p = play({"config_host=" + peer.url("")});
    ASSERT_EQ(p.run.exit_code, 0) << p.run.err;
    for (const auto& r : peer.requests()) EXPECT_EQ(r.path.find("more"), std::string::npos);
    EXPECT_EQ(p.count("View_MoreGame"), 0);
}

}  // namespace
