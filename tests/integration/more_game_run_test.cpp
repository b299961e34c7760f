// The more-games popup of the real binary, headless, played by the built-in player against a
// local server that serves the remote configuration, the catalogue and its pictures: the popup
// shows after a run, a picture is fetched once across starts and again only when its entry's
// date changes, and bad catalogues or pictures leave no popup and a clear log line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/png_encode.h"
#include "game_run.h"
#include "platform/temp_folder.h"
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

    void SetUp() override {
        // Every run asks for the popup after each run.
        for (const char* path : {"/Skiffrun/DEV/config.json", "/Skiffrun/LIVE/config.json"})
            peer.answer(path, LocalHttpPeer::Answer::with(200, R"([{"moregame":1}])"));
    }

    // The perfect player's first run and its reset; the data folder stays from run to run.
    GameRun play(const std::vector<std::string>& settings) {
        return GameRun::play(dir, MORE_GAME_FRAMES, {}, settings, "perfect", 5);
    }
    GameRun play() {
        return play({"config_host=" + peer.url(""), "more_game_url=" + peer.url(CATALOGUE)});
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

TEST_F(MoreGameRun, WithoutACatalogueSettingNothingIsAskedAndNoPopupShows) {
    const GameRun p = play({"config_host=" + peer.url("")});
    ASSERT_EQ(p.run.exit_code, 0) << p.run.err;
    for (const auto& r : peer.requests()) EXPECT_EQ(r.path.find("more"), std::string::npos);
    EXPECT_EQ(p.count("View_MoreGame"), 0);
}

}  // namespace
