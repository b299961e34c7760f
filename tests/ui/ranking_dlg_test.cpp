// The ranking dialog against a real local HTTP server: the rank_realnumber form, the rows built
// from the answer, the minute a good list is kept, the failure branch for answers of any shape,
// the sign-in button, the back key; and the safe reading of what the server sends.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "drawn_labels.h"
#include "engine/platform/settings.h"
#include "engine/time/time.h"
#include "engine/ui/image.h"
#include "screens_fixture.h"
#include "support/local_http_peer.h"
#include "ui/country_flag.h"
#include "ui/rank_list_data.h"
#include "ui/ranking_dlg.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr double RANKING_OPENING = 0.7 + 0.04;  // s: the bounce-in, and a frame to spare
constexpr const char* DLG = "Canvas/Ranking";
// ROWS and MY end in a slash because a row or label name is appended to them; DLG, ERROR_LINE and
// LOGON are complete paths.
constexpr const char* ROWS = "Canvas/Ranking/panel/list/content/";
constexpr const char* MY = "Canvas/Ranking/panel/my_record/";
constexpr const char* ERROR_LINE = "Canvas/Ranking/panel/net_error";
constexpr const char* LOGON = "Canvas/Ranking/panel/logon";

// The parameters are Json so that a test can send a rank or a distance as a number or as a string.
// A null nick leaves the "nickname" key out altogether instead of sending a null.
Json entry(const Json& rank, const Json& nick, const Json& point, const Json& country) {
    Json e = {{"rank", rank}, {"accPoint", point}, {"country", country}};
    if (!nick.is_null()) e["nickname"] = nick;
    return e;
}

// A successful answer: rank and point are the player's own record, top is the list. It holds no
// nickname for the player, so the one shown in the own record has to come from the sign-in.
std::string answer_with(const Json& rank, const Json& point, const Json& top) {
    return Json{{"result", "success"},
                {"data", {{"rank", rank}, {"accPoint", point}, {"top", top}}}}
        .dump();
}

class RankingDlgTest : public uitest::ScreensTest {
protected:
    // The base fixture comes up first, then the settings are emptied and pointed at this test's
    // server. This has to happen before the dialog sends its request. TearDown clears them again,
    // so the next test does not inherit the address of a server that is gone.
    void SetUp() override {
        ScreensTest::SetUp();
        eng::Settings::clear();
        eng::Settings::set("net_url", peer_.url("/rank"));
    }
    void TearDown() override {
        eng::Settings::clear();
        ScreensTest::TearDown();
    }

    // Writes the identity straight into the helper, with no login run. Call it before the dialog
    // is opened, since the request carries both values.
    static void sign_in_as(const std::string& id, const std::string& nick) {
        HLY_Helper::Instance()->TW_GuestID = id;
        HLY_Helper::Instance()->TW_UserNickName = nick;
    }
    // Frames until the server has n requests and their answers are in; at most 10 s real time.
    bool until_answered(size_t n) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            frame();
            // The server answers in real time while frames run as fast as they can, hence the
            // short real sleep between them.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            // The request count alone is not enough: the server has seen the request before its
            // answer is back, and the busy flag covers that gap.
            if (peer_.requests().size() >= n && !HLY_Helper::Instance()->NetRequestBusy()) {
                frames(2);
                return true;
            }
        }
        return false;
    }
    // ASSERT_TRUE needs a function returning void, and it leaves only this helper: after a timeout
    // the failure is recorded and the calling test goes on.
    void open_and_answer(size_t expected_requests) {
        click("Canvas/Lobby/btn_ranking");
        ASSERT_TRUE(until_answered(expected_requests));
    }
    // Rows marked for destruction can still be children of the content when a list is rebuilt, so
    // they are skipped. Hidden children are counted, because the active flag is not looked at.
    std::vector<std::string> row_names() const {
        std::vector<std::string> out;
        eng::GameObject* content = find("Canvas/Ranking/panel/list/content");
        for (int i = 0; content && i < content->transform()->child_count(); ++i) {
            eng::GameObject* row = content->transform()->child(i)->game_object();
            if (!row->is_destroy_pending()) out.push_back(row->name());
        }
        return out;
    }
    std::string row_text(int n, const std::string& label) const {
        return text_at(ROWS + ("row_" + std::to_string(n)) + "/" + label);
    }
    // A missing object or image gives "<no flag>", which cannot be mistaken for a sprite name in a
    // failed comparison.
    std::string row_flag(int n) const {
        eng::GameObject* go = find(ROWS + ("row_" + std::to_string(n)) + "/flag");
        auto* image = go ? go->get_component<eng::Image>() : nullptr;
        return image ? image->sprite() : "<no flag>";
    }

    // GoogleTest builds a new fixture for each test, so the prepared answers and the request count
    // start afresh every time.
    LocalHttpPeer peer_;
};

TEST_F(RankingDlgTest, TheListShowsEveryEntryWithTheOwnRowHighlightedAndTextsAsTheyStand) {
    sign_in_as("777", "Skipper");
    // Each entry bends one thing: markup in the name, numbers sent as strings, no nickname with a
    // path for a country, and a name of 26 letters with a two-letter country that has no flag of
    // its own.
    const Json top =
        Json::array({entry(1, "<b>Boss</b>", 950.5, "KR"), entry("2", "Skipper", "812.25", "us"),
                     entry(3, nullptr, 700, "../../etc/passwd"),
                     entry(4, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", 650, "zz")});
    peer_.answer("/rank", LocalHttpPeer::Answer::with(200, answer_with(2, "812.25", top)));
    load_ui();
    open_and_answer(1);

    const auto reqs = peer_.requests();
    ASSERT_EQ(reqs.size(), 1u);
    // The whole body is compared, so the order of the form fields counts as well as their values.
    EXPECT_EQ(reqs[0].body, "pg=rank_realnumber&appId=681&gsn=777&number=100&nickname=Skipper");
    EXPECT_EQ(text_at(std::string(MY) + "my_rank"), "2");
    EXPECT_EQ(text_at(std::string(MY) + "my_nick"), "Skipper");
    EXPECT_EQ(text_at(std::string(MY) + "my_dist"), "812.25");
    EXPECT_FALSE(shown(ERROR_LINE));
    EXPECT_FALSE(shown(LOGON));

    ASSERT_EQ(row_names(), (std::vector<std::string>{"row_1", "row_2", "row_3", "row_4"}));
    EXPECT_FALSE(shown(std::string(ROWS) + "item"));
    // Markup in a nickname is characters, not styling.
    EXPECT_EQ(row_text(1, "nick"), "<b>Boss</b>");
    // text() gives back the stored string, while plain_text() would lose the tags if the label
    // took them as styling.
    auto* nick = find(std::string(ROWS) + "row_1/nick")->get_component<eng::Text>();
    EXPECT_EQ(nick->plain_text(), "<b>Boss</b>");
    // A row adds the unit "m" to the distance; the own record above shows the bare "812.25".
    EXPECT_EQ(row_text(1, "distance"), "950.5m");
    EXPECT_EQ(row_text(3, "nick"), "-");
    // 26 letters are cut to the first 18, and ".." is added, which makes 20 characters.
    EXPECT_EQ(row_text(4, "nick"), "ABCDEFGHIJKLMNOPQR..");
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        // Rows 1 to 3 carry the top background. Row 2 matches the player in both rank and
        // nickname, so this does not show which of the two picks the highlighted row.
        EXPECT_EQ(shown(std::string(ROWS) + "row_" + std::to_string(n) + "/top_bg"), n <= 3);
        EXPECT_EQ(shown(std::string(ROWS) + "row_" + std::to_string(n) + "/my_bg"), n == 2);
    }
    EXPECT_EQ(row_flag(1), "Atlas/Country/kr");
    EXPECT_EQ(row_flag(2), "Atlas/Country/us");
    // Row 3's country is no letter code at all. Row 4's "zz" has the right form, and still ends at
    // the neutral flag.
    EXPECT_EQ(row_flag(3), CountryFlag::NEUTRAL_FLAG);
    EXPECT_EQ(row_flag(4), CountryFlag::NEUTRAL_FLAG);
}

// The longest texts a row can be given (rank 100, a nickname cut to 18 of the font's widest
// character and "..", the server's greatest distance) stay inside their boxes, drawn by the real
// font, and no two boxes of a row or of the own record overlap.
TEST_F(RankingDlgTest, TheWidestNicknameAndDistanceStayInTheirBoxesClearOfEachOther) {
    uitest::DrawnLabels labels;
    if (!labels.open()) GTEST_SKIP() << "fontconfig finds no font";
    // widest_ascii() returns a character from 0x21 to 0x7E, so the cast to char loses nothing.
    const std::string widest(1, static_cast<char>(labels.widest_ascii()));
    std::string name;
    // 19 characters are one more than a row keeps, so the cut is sure to happen. The player signs
    // in with the name already cut, which gives the own record the same 20 characters to hold.
    for (int i = 0; i < 19; ++i) name += widest;
    const std::string cut = name.substr(0, 18) + "..";
    sign_in_as("777", cut);
    const Json top = Json::array({entry(100, name, "1000000.00", "KR")});
    peer_.answer("/rank", LocalHttpPeer::Answer::with(200, answer_with(100, "1000000.00", top)));
    load_ui();
    open_and_answer(1);
    wait(RANKING_OPENING);  // measured at full size
    ASSERT_EQ(row_text(1, "nick"), cut);
    ASSERT_EQ(text_at(std::string(MY) + "my_nick"), cut);

    // labels_of are drawn with the font and checked against their own boxes; others, such as the
    // flag, only add a box to the overlap check.
    const auto check = [&](const std::string& holder, const std::vector<std::string>& labels_of,
                           const std::vector<std::string>& others) {
        const eng::UiRect whole =
            find(holder)->get_component<eng::RectTransform>()->reference_rect();
        std::vector<eng::UiRect> boxes;
        for (const std::string& name_of : labels_of) {
            SCOPED_TRACE(holder + "/" + name_of);
            const auto d = labels.draw(*find(holder + "/" + name_of));
            // With no glyphs the ink rectangle would stay at its default, and the checks below
            // would say nothing about the text.
            ASSERT_FALSE(d.quads.empty());
            EXPECT_LE(d.line_width, d.box.width + 0.01f);
            EXPECT_TRUE(uitest::inside(d.box, d.ink))
                << uitest::describe(d.ink) << " outside " << uitest::describe(d.box);
            boxes.push_back(d.box);
        }
        for (const std::string& name_of : others) {
            boxes.push_back(find(holder + "/" + name_of)
                                ->get_component<eng::RectTransform>()
                                ->reference_rect());
        }
        for (size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_TRUE(uitest::inside(whole, boxes[i])) << uitest::describe(boxes[i]);
            // Starting at i + 1 compares each pair once: the row's four boxes make six pairs, the
            // own record's three make three. Boxes that only share an edge do not count as
            // overlapping.
            for (size_t j = i + 1; j < boxes.size(); ++j) {
                EXPECT_FALSE(uitest::overlap(boxes[i], boxes[j]))
                    << uitest::describe(boxes[i]) << " over " << uitest::describe(boxes[j]);
            }
        }
    };
    // Rows are named by their place in the list, so the only entry is row_1 although its rank is
    // 100. The own record's path is written out because check adds the slash itself.
    check(std::string(ROWS) + "row_1", {"rank", "nick", "distance"}, {"flag"});
    check("Canvas/Ranking/panel/my_record", {"my_rank", "my_nick", "my_dist"}, {});
}

TEST_F(RankingDlgTest, AGoodListIsKeptForAMinuteOfRealTimeAndAFailureIsAskedAgainAtOnce) {
    sign_in_as("777", "Skipper");
    peer_.answer("/rank", LocalHttpPeer::Answer::with(500, "down"));
    load_ui();
    open_and_answer(1);
    EXPECT_TRUE(shown(ERROR_LINE));
    EXPECT_TRUE(row_names().empty());
    EXPECT_EQ(text_at(std::string(MY) + "my_rank"), "-");

    peer_.answer("/rank",
                 LocalHttpPeer::Answer::with(
                     200, answer_with(1, 10, Json::array({entry(1, "Skipper", 10, "kr")}))));
    wait(RANKING_OPENING);
    click("Canvas/Ranking/panel/btn_close");
    // Only about the opening time has passed since the failed answer, far less than a minute, and
    // yet a second request goes out: a failure starts no waiting time.
    open_and_answer(2);
    EXPECT_FALSE(shown(ERROR_LINE));
    EXPECT_EQ(row_names(), std::vector<std::string>{"row_1"});

    // Within the minute (the game clock stopped, as under a pause): the same rows, no request.
    eng::Time::set_time_scale(0.0f);
    wait(RANKING_OPENING);
    click("Canvas/Ranking/panel/btn_close");
    wait(50.0);
    click("Canvas/Lobby/btn_ranking");
    // A few frames give a wrongly sent request the chance to reach the server before the count is
    // checked. Only about 50.74 s have passed since the good list.
    frames(5);
    EXPECT_EQ(peer_.requests().size(), 2u);
    EXPECT_EQ(row_names(), std::vector<std::string>{"row_1"});
    EXPECT_EQ(text_at(std::string(MY) + "my_rank"), "1");
    eng::Time::set_time_scale(1.0f);

    wait(RANKING_OPENING);
    click("Canvas/Ranking/panel/btn_close");
    // 50.74 s before the reopening, 0.74 s for this bounce-in and these 11 s make about 62.5 s,
    // just past the minute. Since the reopening itself only 11.74 s have passed, so showing the
    // kept list did not restart the minute.
    wait(11.0);
    open_and_answer(3);
    EXPECT_EQ(peer_.requests().size(), 3u);
}

TEST_F(RankingDlgTest, WithoutAMemberIdTheListIsAskedAnonymouslyAndSignInAsksAgain) {
    HLY_Helper::Instance()->TWPlug_Init(true);
    peer_.answer("/rank", LocalHttpPeer::Answer::with(200, answer_with("0", "0", Json::array())));
    load_ui();
    // Clicked directly instead of through open_and_answer, because the error line and the sign-in
    // button are checked before the answer is in.
    click("Canvas/Lobby/btn_ranking");
    EXPECT_TRUE(shown(ERROR_LINE));
    EXPECT_TRUE(shown(LOGON));
    ASSERT_TRUE(until_answered(1));
    // Without a member id the form sends gsn=0 and an empty nickname, but keeps both fields.
    EXPECT_EQ(peer_.requests()[0].body, "pg=rank_realnumber&appId=681&gsn=0&number=100&nickname=");
    // The good answer takes the error line away, while the sign-in button stays because there is
    // still no member id. The zero rank and distance appear as dashes.
    EXPECT_FALSE(shown(ERROR_LINE));
    EXPECT_TRUE(shown(LOGON));
    EXPECT_EQ(text_at(std::string(MY) + "my_rank"), "-");
    EXPECT_EQ(text_at(std::string(MY) + "my_dist"), "-");

    wait(RANKING_OPENING);
    click("Canvas/Ranking/panel/logon/btn_logon");
    ASSERT_TRUE(until_answered(2));
    // The id comes out of the login, so the expected form is built from it rather than written as
    // a fixed text.
    const std::string id = HLY_Helper::Instance()->TW_GuestID;
    ASSERT_FALSE(id.empty()) << "the local SDK's game-play-id login gives a member id";
    EXPECT_EQ(peer_.requests()[1].body,
              "pg=rank_realnumber&appId=681&gsn=" + id +
                  "&number=100&nickname=" + HLY_Helper::Instance()->TW_UserNickName);
    EXPECT_FALSE(shown(LOGON));
}

TEST_F(RankingDlgTest, TheBackKeyWaitsForTheOpeningThenCloses) {
    const std::string nick = "<color=red>Me</color>";
    sign_in_as("777", nick);
    peer_.answer("/rank", LocalHttpPeer::Answer::with(200, answer_with(5, 3, Json::array())));
    load_ui();
    click("Canvas/Lobby/btn_ranking");
    // Pressed right after the click, while the dialog is still bouncing in: the key must leave it
    // open. The same key closes it once the opening time has passed.
    back();
    EXPECT_TRUE(shown(DLG));
    ASSERT_TRUE(until_answered(1));
    // The player's own nickname is characters too.
    auto* own = find(std::string(MY) + "my_nick")->get_component<eng::Text>();
    EXPECT_EQ(own->plain_text(), nick);
    wait(RANKING_OPENING);
    back();
    EXPECT_FALSE(shown(DLG));
    EXPECT_TRUE(errors_.empty());
}

// Answers of any shape: the failure branch (error line, no rows, no cool-down) or a capped list.
struct OddAnswer {
    const char* name;
    // A std::string rather than a literal, because the ten-thousand-entry answer is put together
    // at run time.
    std::string body;
    // Whether the error line is expected; rows below is the number of rows the list must end up
    // with.
    bool fails;
    size_t rows;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// OddAnswer. It prints the short name in place of the struct's raw bytes.
void PrintTo(const OddAnswer& c, std::ostream* os) {
    *os << c.name;
}

// Ranks run from 1 to n and points fall by one per entry; for n = 10000 they go from 999 down to
// -9000.
Json many_entries(int n) {
    Json top = Json::array();
    for (int i = 1; i <= n; ++i) top.push_back(entry(i, "p" + std::to_string(i), 1000 - i, "kr"));
    return top;
}

class OddAnswerTest : public RankingDlgTest, public ::testing::WithParamInterface<OddAnswer> {};

// Every body is sent with status 200, so it is the content alone that decides between failure and
// list.
TEST_P(OddAnswerTest, TakesTheFailureBranchOrACappedListNeverACrash) {
    const OddAnswer& c = GetParam();
    sign_in_as("777", "Skipper");
    peer_.answer("/rank", LocalHttpPeer::Answer::with(200, c.body));
    load_ui();
    open_and_answer(1);
    EXPECT_EQ(shown(ERROR_LINE), c.fails);
    EXPECT_EQ(row_names().size(), c.rows);
    if (c.fails) {
        EXPECT_EQ(text_at(std::string(MY) + "my_rank"), "-");
    }
}

// A missing "top" counts as an empty list, but one of the wrong type fails the whole answer, as
// does an own rank that is missing or an object. In OddEntries the 5, the "x" and the null are
// dropped and the two objects remain, hence two rows. The names become part of the test names, so
// they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Shapes, OddAnswerTest,
    ::testing::Values(
        OddAnswer{"NotJson", "<html>", true, 0}, OddAnswer{"Array", "[1,2]", true, 0},
        OddAnswer{"Failed", R"({"result":"fail","data":{}})", true, 0},
        OddAnswer{"NoData", R"({"result":"success"})", true, 0},
        OddAnswer{"DataText", R"({"result":"success","data":"x"})", true, 0},
        OddAnswer{"NoOwnRank", R"({"result":"success","data":{"accPoint":1,"top":[]}})", true, 0},
        OddAnswer{"OwnRankObject",
                  R"({"result":"success","data":{"rank":{},"accPoint":1,"top":[]}})", true, 0},
        OddAnswer{"TopObject", R"({"result":"success","data":{"rank":1,"accPoint":1,"top":{}}})",
                  true, 0},
        OddAnswer{"NoTop", R"({"result":"success","data":{"rank":1,"accPoint":1}})", false, 0},
        OddAnswer{"OddEntries",
                  R"({"result":"success","data":{"rank":1,"accPoint":1,"top":[5,"x",null,)"
                  R"({"rank":"1.5"},{"rank":[1],"accPoint":{},"nickname":7,"country":["kr"]}]}})",
                  false, 2},
        OddAnswer{"TenThousand", answer_with(1, 999, many_entries(10000)), false,
                  RankListData::MAX_ENTRIES}),
    [](const ::testing::TestParamInfo<OddAnswer>& info) { return std::string(info.param.name); });

// The 21-digit rank keeps its first 12 digits plus "..". The rank "1.5" is kept as text, though
// decimal_rank does not accept it as a rank. Values of the wrong type become "-", except the
// country, which becomes empty and so leads to the neutral flag.
TEST(RankListData, OddEntriesAreShownAsDashesAndLongValuesAreCut) {
    const Json answer = Json::parse(
        R"({"result":"success","data":{"rank":"123456789012345678901","accPoint":2.5,"top":[)"
        R"({"rank":"1.5","accPoint":"9e99"},{"rank":[1],"accPoint":{},"nickname":7,"country":["kr"]}]}})");
    const auto data = RankListData::from_answer(answer);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->rank_, "123456789012..");
    EXPECT_EQ(data->acc_point_, "2.5");
    ASSERT_EQ(data->top_.size(), 2u);
    EXPECT_EQ(data->top_[0].rank_, "1.5");
    EXPECT_FALSE(RankListData::decimal_rank(data->top_[0].rank_));
    EXPECT_EQ(data->top_[1].rank_, "-");
    EXPECT_EQ(data->top_[1].dist_, "-");
    EXPECT_EQ(data->top_[1].nick_, "-");
    EXPECT_EQ(data->top_[1].country_, "");
}

TEST(CountryFlag, OnlyTwoOrThreeLettersNameAFlag) {
    struct Case {
        const char* country;
        const char* code;  // nullptr: never part of a name
    };
    // Several rejected codes have an acceptable length and fail on their characters: "k1", "k r"
    // and the two bytes of a single non-ASCII letter. Accepted codes come back in lower case.
    const Case cases[] = {{"KR", "kr"},          {"usa", "usa"},       {"Jp", "jp"},
                          {"../..", nullptr},    {"kr/../x", nullptr}, {"", nullptr},
                          {"k", nullptr},        {"abcd", nullptr},    {"k1", nullptr},
                          {"\xc3\xbc", nullptr}, {"k r", nullptr},     {"%2e%2e", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.country);
        const auto code = CountryFlag::safe_code(c.country);
        // For an accepted code only the code itself is compared, since a well-formed code may
        // still have no flag sprite. A rejected one must also give the neutral flag.
        if (c.code) {
            ASSERT_TRUE(code);
            EXPECT_EQ(*code, c.code);
        } else {
            EXPECT_FALSE(code);
            EXPECT_EQ(CountryFlag::sprite_for(c.country), CountryFlag::NEUTRAL_FLAG);
        }
    }
    // All letters, so only the length can turn it down.
    EXPECT_EQ(CountryFlag::sprite_for(std::string(100000, 'a')), CountryFlag::NEUTRAL_FLAG);
}

}  // namespace
