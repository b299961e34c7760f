// The service helper's own handlers over our local publisher SDK: the four logins and their
// shared success step (the token kept in memory, never in a log line), policy, local push, the
// customer-service mail and the file helpers' refusal of anything but plain names.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/application.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/run_faults.h"
#include "engine/scene/game_object.h"
#include "engine/ui/toggle.h"
#include "services/hly_helper.h"
#include "services/hly_policy.h"
#include "services/sdk/local_publisher_sdk.h"
#include "tests/services/services_fixture.h"

namespace {

using Json = nlohmann::ordered_json;

// The real local SDK with its login answers and push calls written down, so a test knows the
// token without the game ever showing it; `scripted` answers every login in its place.
class RecordingSdk : public PublisherSdk {
public:
    // Reads the settings when the recorder is constructed, so a test changes settings before it
    // makes one.
    LocalPublisherSdk real{PublisherSettings::from_settings()};
    // Successful answers of the real SDK, in call order. Failures and scripted answers are not
    // added, so the size tells how many real logins succeeded.
    std::vector<std::string> answers;
    std::optional<std::string> scripted;
    int push_setter_calls = 0;
    struct Alarm {
        int id;
        int64_t delay_ms;
        std::string message;
    };
    std::vector<Alarm> alarms;
    std::vector<int> cancelled;

    // Needs at least one recorded answer; the tests check the count or the success first.
    std::string last_token() const {
        const Json j = Json::parse(answers.back());
        return j["value"]["access_token"].get<std::string>();
    }

    bool initialize(const std::string& p) override { return real.initialize(p); }
    void add_listener(Listener a, Listener b, Listener c) override {
        real.add_listener(std::move(a), std::move(b), std::move(c));
    }
    void login_by_provider(const std::string& code, const std::string& serial,
                           const std::string& token, const std::string& secret, Listener ok,
                           Listener fail) override {
        if (answer_scripted(ok)) return;
        // Only the success listener is wrapped; a failure goes straight to the caller.
        real.login_by_provider(code, serial, token, secret, record(ok), fail);
    }
    void login_by_game_play_id_guest(Listener ok, Listener fail) override {
        if (answer_scripted(ok)) return;
        real.login_by_game_play_id_guest(record(ok), fail);
    }
    void login_by_game_play_id_guest_cache(Listener ok, Listener fail) override {
        if (answer_scripted(ok)) return;
        real.login_by_game_play_id_guest_cache(record(ok), fail);
    }
    void set_policy_agreed(bool a) override { real.set_policy_agreed(a); }
    void set_local_ad_policy(bool a, bool n) override { real.set_local_ad_policy(a, n); }
    bool is_local_push_allowed() const override { return real.is_local_push_allowed(); }
    void set_local_push_allowed(bool a) override {
        // Counted before forwarding, so a test can tell a setter that was skipped from one that
        // was called with the value already in force.
        ++push_setter_calls;
        real.set_local_push_allowed(a);
    }
    void register_alarm(int id, int64_t delay, const std::string& message) override {
        alarms.push_back({id, delay, message});
        real.register_alarm(id, delay, message);
    }
    void cancel_alarm(int id) override {
        cancelled.push_back(id);
        real.cancel_alarm(id);
    }
    void log_tracking_event(const std::string& c, const std::string& a) override {
        real.log_tracking_event(c, a);
    }
    const PublisherSettings& settings() const override { return real.settings(); }
    void log(const std::string& m, const std::string& j) override { real.log(m, j); }

private:
    // The answer is stored before it is passed on, so it is there by the time the helper handles
    // it. The listener keeps a plain pointer to this recorder, which therefore has to outlive the
    // login.
    Listener record(Listener ok) {
        return [this, ok](const std::string& answer) {
            answers.push_back(answer);
            ok(answer);
        };
    }
    // Goes through the success listener even when the text is malformed: the aim is to reach the
    // helper's own check of an answer the SDK called good. Returns whether it answered, in which
    // case the real SDK must not be asked as well.
    bool answer_scripted(const Listener& ok) {
        if (!scripted) return false;
        ok(*scripted);
        return true;
    }
};

class HelperTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // Faults are kept in static state, so they are cleared on both sides of a test: leftovers
        // would upset the counts here, and the refusals provoked here would show up elsewhere.
        eng::RunFaults::clear();
    }
    void TearDown() override {
        eng::RunFaults::clear();
        ServicesTest::TearDown();
    }

    // A started helper over a freshly made SDK (the settings are read now).
    HLY_Helper& helper() {
        // Each call installs another recorder, so its answers, alarms and counters start empty.
        // Tests that loop over cases call this once per case for that reason.
        sdk_ = std::make_shared<RecordingSdk>();
        HLY_Helper* h = HLY_Helper::Instance();
        h->set_sdk(sdk_);
        h->TWPlug_Init(true);
        return *h;
    }

    // Shared with the helper, so a test can read the records while the helper uses the same
    // object.
    std::shared_ptr<RecordingSdk> sdk_;
};

// One login as the game's screens call it; the callback's value, if it has one.
struct LoginCase {
    const char* name;
    // Start of the login's log line, before " succ: " or " fail: ".
    const char* log_prefix;
    // Whether a success also sets TW_Locale from the answer.
    bool with_nation;
    std::optional<bool> (*run)(HLY_Helper&);
    // On failure: the identity cleared (or kept) and the callback's value.
    bool failure_clears;
    // No value means the login takes no callback, which is different from a callback given false.
    std::optional<bool> failure_callback;
};

// Returns no value when the callback never ran. It holds a reference to a local variable, so this
// works only for logins that answer before they return, as the local SDK's do here.
std::optional<bool> with_callback(void (HLY_Helper::*login)(const std::function<void(bool)>&),
                                  HLY_Helper& h) {
    std::optional<bool> called;
    (h.*login)([&called](bool ok) { called = ok; });
    return called;
}

// The rows differ in what a failure does. The guest login clears the identity and reports false,
// the games service login keeps it and still reports true, and the last one clears it yet reports
// true. The Facebook row has no callback, so its failure shows only in the identity and the log.
const LoginCase LOGINS[] = {
    {"guest", "TWPlug_LoginGuest", true,
     [](HLY_Helper& h) { return with_callback(&HLY_Helper::TWPlug_LoginGuest, h); }, true, false},
    {"facebook", "TWPlugin_LoginFB", true,
     [](HLY_Helper& h) -> std::optional<bool> {
         h.TWPlugin_LoginFB("fb-serial-1", "fb-token", "fb-secret");
         return std::nullopt;
     },
     true, std::nullopt},
    {"games service", "LoginByGamePlayIdGuestCache", false,
     [](HLY_Helper& h) { return with_callback(&HLY_Helper::TWPlugin_LoginGameCenter, h); }, false,
     true},
    {"game-play-id guest", "LoginByGamePlayIdGuest", false,
     [](HLY_Helper& h) { return with_callback(&HLY_Helper::TWPlugin_SyncLoginGamePlayIdGuest, h); },
     true, true},
};

TEST_F(HelperTest, EachLoginStoresTheIdentityAndLogsItsAnswerWithTheTokenMasked) {
    for (const LoginCase& c : LOGINS) {
        SCOPED_TRACE(c.name);
        lines_.clear();
        HLY_Helper& h = helper();
        // A marker that no answer is expected to carry, so a login that leaves the nation alone
        // can be told from one that writes it.
        h.TW_Locale = "GO";
        const auto called = c.run(h);
        if (c.failure_callback) {
            EXPECT_EQ(called, std::optional<bool>(true));
        }

        // Exactly one success per login: a hidden second attempt would leave two answers and
        // another token.
        ASSERT_EQ(sdk_->answers.size(), 1u);
        const std::string token = sdk_->last_token();
        EXPECT_TRUE(std::regex_match(token, std::regex("[0-9a-f]{48}")));
        EXPECT_EQ(h.TW_AC_Token, token);
        // Sixteen digits without a leading zero, so the id keeps its length if it is ever handled
        // as a number.
        EXPECT_TRUE(std::regex_match(h.TW_GuestID, std::regex("[1-9][0-9]{15}"))) << h.TW_GuestID;
        EXPECT_EQ(h.TW_GuestID, eng::PlayerPrefs::get_string(LocalPublisherSdk::MEMBER_ID_KEY));
        // The nickname ends in the last four digits of the id: 1234567890123456 gives
        // "Skipper3456".
        EXPECT_EQ(h.TW_UserNickName, "Skipper" + h.TW_GuestID.substr(h.TW_GuestID.size() - 4));
        if (!c.with_nation) {
            EXPECT_EQ(h.TW_Locale, "GO");
        }

        const std::string log = all_lines();
        // Both halves are needed. The missing token alone would also pass if the answer were not
        // logged at all, and the mark shows that it was logged and masked.
        EXPECT_EQ(log.find(token), std::string::npos) << log;
        EXPECT_NE(log.find(std::string(c.log_prefix) + " succ: "), std::string::npos) << log;
        EXPECT_NE(log.find(HLY_Helper::TOKEN_MARK), std::string::npos) << log;
        EXPECT_TRUE(errors_.empty()) << log;
    }
}

TEST_F(HelperTest, TokensAreFreshPerLoginWhileTheMemberIdStays) {
    HLY_Helper& h = helper();
    // An empty callback, so this also covers a login nobody waits for.
    h.TWPlugin_LoginGameCenter({});
    const std::string first_token = h.TW_AC_Token;
    const std::string member = h.TW_GuestID;
    h.TWPlugin_LoginGameCenter({});
    EXPECT_NE(h.TW_AC_Token, first_token);
    EXPECT_EQ(h.TW_GuestID, member);
}

TEST_F(HelperTest, AFailedLoginClearsOrKeepsTheIdentityAsEachLoginShould) {
    // Set before the helper is made, because the SDK takes its settings when it is constructed.
    eng::Settings::set("sdk_login_fail", "1");
    for (const LoginCase& c : LOGINS) {
        SCOPED_TRACE(c.name);
        errors_.clear();
        HLY_Helper& h = helper();
        // An identity from an earlier login has to be in place, or clearing it and keeping it
        // would look the same.
        h.TW_AC_Token = "earlier-token";
        h.TW_GuestID = "1234567890123456";
        const auto called = c.run(h);
        EXPECT_EQ(called, c.failure_callback);
        EXPECT_EQ(h.TW_GuestID.empty(), c.failure_clears);
        EXPECT_EQ(h.TW_AC_Token.empty(), c.failure_clears);
        // An error line is expected exactly when the identity is cleared; the login that keeps it
        // fails without one.
        EXPECT_EQ(errors_.empty(), !c.failure_clears) << all_lines();
        // The lines of earlier rows are still here. The " fail: " after the prefix keeps
        // "LoginByGamePlayIdGuest" from matching the longer "LoginByGamePlayIdGuestCache".
        EXPECT_NE(all_lines().find(std::string(c.log_prefix) + " fail: "), std::string::npos);
    }
}

TEST_F(HelperTest, TheSharedSuccessStepRefusesAnswersWithoutAUsableIdentity) {
    // As long as a real token and easy to search for, so a leak from any case shows in the log.
    const std::string secret(48, 'e');
    struct Case {
        const char* name;
        std::string answer;
        bool stored;
    };
    // Each refused answer has one defect, the rest being usable where the shape allows it. The
    // last case marks the limit of tolerance: a whole number is accepted as a member id or
    // nickname and becomes text, while a number as token or a fraction as id is refused.
    const std::vector<Case> cases = {
        {"not JSON", "{\"value\":", false},
        {"a list", "[1,2]", false},
        {"value not an object", R"({"value":"x"})", false},
        {"token a number",
         R"({"value":{"access_token":7,"member":{"member_id":1,"nickname":"n","reg_nation":"KR"}}})",
         false},
        {"member id a fraction",
         R"({"value":{"access_token":")" + secret +
             R"(","member":{"member_id":1.5,"nickname":"n","reg_nation":"KR"}}})",
         false},
        {"member id empty",
         R"({"value":{"access_token":")" + secret +
             R"(","member":{"member_id":"","nickname":"n","reg_nation":"KR"}}})",
         false},
        {"no nation",
         R"({"value":{"access_token":")" + secret +
             R"(","member":{"member_id":"42","nickname":"n"}}})",
         false},
        {"numbers where text may be",
         R"({"value":{"access_token":")" + secret +
             R"(","member":{"member_id":42,"nickname":7,"reg_nation":"KR"}}})",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lines_.clear();
        HLY_Helper& h = helper();
        // Set after helper(), which replaces the recorder and would lose it.
        sdk_->scripted = c.answer;
        h.TW_Locale = "GO";
        const auto called = with_callback(&HLY_Helper::TWPlug_LoginGuest, h);
        // A refused answer reaches the caller as false, although the SDK reported success.
        EXPECT_EQ(called, std::optional<bool>(c.stored));
        if (c.stored) {
            EXPECT_EQ(h.TW_GuestID, "42");
            EXPECT_EQ(h.TW_UserNickName, "7");
            EXPECT_EQ(h.TW_Locale, "KR");
            EXPECT_EQ(h.TW_AC_Token, secret);
        } else {
            EXPECT_TRUE(h.TW_GuestID.empty());
            EXPECT_TRUE(h.TW_AC_Token.empty());
            // Storing is all or nothing: the answers with a readable nation but a bad token or id
            // must not change the locale either.
            EXPECT_EQ(h.TW_Locale, "GO");
        }
        EXPECT_EQ(all_lines().find(secret), std::string::npos) << all_lines();
    }
}

TEST_F(HelperTest, AgreeingToThePolicyIsReportedToTheSdkAndReadFromHlyPolicy) {
    HLY_Helper& h = helper();
    EXPECT_FALSE(HLY_Helper::IsAgree_PolicyHLY());
    h.TWPlugin_AgreePolicy();
    EXPECT_EQ(eng::PlayerPrefs::get_int(LocalPublisherSdk::POLICY_KEY), 1);
    EXPECT_EQ(eng::PlayerPrefs::get_int(LocalPublisherSdk::AD_TERMS_KEY), 1);
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(eng::PlayerPrefs::get_int(LocalPublisherSdk::NIGHT_ADS_KEY, -1), 0);
    // The game's own agreement is the "HLYPOLICY" preference, which the policy panel stores.
    EXPECT_FALSE(HLY_Helper::IsAgree_PolicyHLY());
    eng::PlayerPrefs::set_int(HLY_Helper::POLICY_KEY, 1);
    EXPECT_TRUE(HLY_Helper::IsAgree_PolicyHLY());
}

TEST_F(HelperTest, ThePolicyPanelStoresTheAgreementOnceBothBoxesAreOnAndLocksThem) {
    helper();  // the SDK the panel reports to
    auto* panel = eng::GameObject::create("Policy")->add_component<HLY_Policy>();
    auto* first = eng::GameObject::create("TG_agree1")->add_component<eng::Toggle>();
    auto* second = eng::GameObject::create("TG_agree2")->add_component<eng::Toggle>();
    panel->TG_agree1 = first;
    panel->TG_agree2 = second;

    first->set_is_on(true);
    // Called by hand after each change, standing in for the toggle's notice to the panel.
    panel->ChangeAgreeToggles();
    EXPECT_FALSE(HLY_Helper::IsAgree_PolicyHLY());
    // One box alone reports nothing to the SDK, just as it stores nothing for the game.
    EXPECT_EQ(eng::PlayerPrefs::get_int(LocalPublisherSdk::POLICY_KEY), 0);
    EXPECT_TRUE(first->interactable());

    second->set_is_on(true);
    panel->ChangeAgreeToggles();
    EXPECT_TRUE(HLY_Helper::IsAgree_PolicyHLY());
    EXPECT_EQ(eng::PlayerPrefs::get_int(LocalPublisherSdk::POLICY_KEY), 1);
    EXPECT_FALSE(first->interactable());
    EXPECT_FALSE(second->interactable());

    // Reported once: a second notice of the same change sends nothing again.
    eng::PlayerPrefs::set_int(LocalPublisherSdk::POLICY_KEY, 0);
    panel->ChangeAgreeToggles();
    EXPECT_EQ(eng::PlayerPrefs::get_int(LocalPublisherSdk::POLICY_KEY), 0);
}

TEST_F(HelperTest, LocalPushRegistersUnderTheAppIdOnlyWhileAllowed) {
    // Has to come before helper(), since the app id is read when the SDK is made.
    eng::Settings::set("publisher_app_id", "681");
    HLY_Helper& h = helper();

    h.SetLocalPush_Allow(true);  // already allowed: the SDK is not asked to change
    EXPECT_EQ(sdk_->push_setter_calls, 0);
    // An id of 0 stands for the app id, so this alarm is registered as 681; the later one with id
    // 7 keeps its own number.
    h.SetLocalPush(60000, "t", "m", 0);
    ASSERT_EQ(sdk_->alarms.size(), 1u);
    EXPECT_EQ(sdk_->alarms[0].id, 681);
    EXPECT_EQ(sdk_->alarms[0].delay_ms, 60000);
    EXPECT_EQ(sdk_->alarms[0].message, R"({"type":"game","title":"t","content":"m"})");
    h.SetLocalPush(1000, "t2", "m2", 7);
    ASSERT_EQ(sdk_->alarms.size(), 2u);
    EXPECT_EQ(sdk_->alarms[1].id, 7);
    // Cancelling translates 0 the same way. If it did not, an alarm registered under the default
    // id could not be cancelled with it.
    h.CancelLocalPush(0);
    EXPECT_EQ(sdk_->cancelled, std::vector<int>{681});

    h.SetLocalPush_Allow(false);
    h.SetLocalPush_Allow(false);
    // Two calls with false, one change: the second finds the value already in force and does not
    // reach the SDK.
    EXPECT_EQ(sdk_->push_setter_calls, 1);
    h.SetLocalPush(60000, "t", "m", 0);
    // Still the two from before, so the refused push never got as far as the SDK.
    EXPECT_EQ(sdk_->alarms.size(), 2u);
}

TEST_F(HelperTest, EscapeUrlWritesReservedAndNonAsciiBytesAsLowerCaseHex) {
    // Escaping works on bytes: the one non-ASCII character is three bytes in UTF-8 and gives three
    // escapes. A space becomes %20 and not a plus sign, which a mail program would show as it is.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"a+b c", "a%2bb%20c"},
        {"line\nbreak", "line%0abreak"},
        {"※", "%e2%80%bb"},
        {"@&;:<>=?'/\\!#%$,{}|^[]\"`",
         "%40%26%3b%3a%3c%3e%3d%3f%27%2f%5c%21%23%25%24%2c%7b%7d%7c"
         "%5e%5b%5d%22%60"},
        {"plain-Text_1.~*()", "plain-Text_1.~*()"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(HLY_Helper::EscapeURL(in), out) << in;
}

TEST_F(HelperTest, CustomerServiceMailOpensOneMailtoLinkWithTheDeviceFacts) {
    std::vector<std::string> opened;
    // Takes the place of the system's opener, so links are collected and no mail program starts.
    // Returning true reports the link as opened.
    eng::Application::set_url_opener([&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    eng::Settings::set(HLY_Helper::CS_MAIL_SETTING, "help@studio.example");
    HLY_Helper& h = helper();
    h.TW_GuestID = "1234567890123456";
    h.HLY_MailCS("Skiffrun", "u 1", "0.1.0");
    ASSERT_EQ(opened.size(), 1u);
    const std::string prefix = "mailto:help@studio.example?subject=%5bSkiffrun%5d%20u%201&body=";
    // rfind from position 0 tests only the start of the string, so this means "begins with
    // prefix".
    ASSERT_EQ(opened[0].rfind(prefix, 0), 0u) << opened[0];
    const std::string body = opened[0].substr(prefix.size());
    // A raw & or ? in the body could be read as the start of another mail field, and a raw space
    // or newline would break the link.
    EXPECT_EQ(body.find_first_of(" \n&?"), std::string::npos) << body;
    EXPECT_NE(body.find(HLY_Helper::EscapeURL("\n-vn: 0.1.0\n-UserID: u 1\n-TW_GID: "
                                              "1234567890123456\n")),
              std::string::npos);
    EXPECT_NE(body.find(HLY_Helper::EscapeURL(eng::Application::device_model())),
              std::string::npos);

    // An address that is not one plain address opens nothing: it could add recipients or fields.
    for (const char* bad : {"", "no-at-sign", "a@b.example?cc=x@y.example", "a@b.example,c@d",
                            "a@b.example&body=x", "a@b .example"}) {
        SCOPED_TRACE(bad);
        eng::Settings::set(HLY_Helper::CS_MAIL_SETTING, bad);
        h.HLY_MailCS("Skiffrun", "u", "0.1.0");
        // The count stays at the one link opened above, so none of these addresses added another.
        EXPECT_EQ(opened.size(), 1u);
    }
}

TEST_F(HelperTest, FileHelpersWorkOnPlainNamesAndRefuseAnythingElse) {
    ASSERT_TRUE(HLY_Helper::SaveBinaryFile("hello", "record"));
    EXPECT_TRUE(HLY_Helper::ExistBinaryFile("record"));
    EXPECT_EQ(HLY_Helper::LoadBinaryData("record"), std::optional<std::string>("hello"));
    HLY_Helper::DeleteBinaryFile("record");
    EXPECT_FALSE(HLY_Helper::ExistBinaryFile("record"));
    EXPECT_EQ(HLY_Helper::LoadBinaryData("record"), std::nullopt);
    ASSERT_TRUE(HLY_Helper::SaveFilePersistentDataPath("bytes", "picture.png"));
    EXPECT_EQ(data_.read("picture.png"), "bytes");
    EXPECT_TRUE(eng::RunFaults::all().empty());

    // A file beside the data folder, which no name may reach.
    const std::filesystem::path outside =
        data_.path().parent_path() / (data_.path().filename().string() + "-victim");
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the loop tries to reach the file.
    std::ofstream(outside) << "keep";
    // The empty name and the dot names, a climb out of the folder, both kinds of separator, an
    // absolute path and an embedded NUL. That last one needs its explicit length, or the string
    // would end at "a" and be a plain name.
    const std::vector<std::string> bad = {
        "",         ".",         "..",        "../" + outside.filename().string(),
        "sub/file", "sub\\file", "/tmp/file", std::string("a\0b", 3)};
    for (const std::string& name : bad) {
        SCOPED_TRACE(name);
        eng::RunFaults::clear();
        EXPECT_FALSE(HLY_Helper::SaveFilePersistentDataPath("x", name));
        EXPECT_FALSE(HLY_Helper::SaveBinaryFile("x", name));
        // One fault for each of the two refused saves. It is counted before the reads and deletes,
        // so those have no part in the number.
        EXPECT_EQ(eng::RunFaults::all().size(), 2u);
        EXPECT_FALSE(HLY_Helper::ExistBinaryFile(name));
        EXPECT_EQ(HLY_Helper::LoadBinaryData(name), std::nullopt);
        // The deletes return nothing to check here; what they must not touch is checked after the
        // loop, by the file outside and the folder's listing.
        HLY_Helper::DeletePersistentDataPathFile(name);
        HLY_Helper::DeleteBinaryFile(name);
    }
    EXPECT_EQ(TempFolder::read(outside), "keep");
    std::filesystem::remove(outside);
    // Shows two things at once: no refused name left a file behind, and the deleted "record" is
    // really gone.
    EXPECT_EQ(data_.file_names(), (std::vector<std::string>{"picture.png"}));
    eng::RunFaults::clear();
}

TEST_F(HelperTest, ADamagedBinaryFileReadsAsNothingWithAnErrorLine) {
    // Planted directly, with ".bytes" added to the plain name, to get content that the helper's
    // own save would not have written.
    data_.write("record.bytes", "not an encoded string file");
    EXPECT_EQ(HLY_Helper::LoadBinaryData("record"), std::nullopt);
    // The error line sets damage apart from absence, since the result alone is the same empty
    // value as for a deleted file.
    EXPECT_FALSE(errors_.empty());
}

}  // namespace

// A plain test without the fixture: reading an identity is a static step that needs neither an SDK
// nor a started helper, so it can be checked on a parsed answer alone.
TEST(HelperIdentity, ReadsTheIdentityWithoutTouchingTheHelper) {
    using Json = nlohmann::ordered_json;
    const Json answer = Json::parse(
        R"({"value":{"access_token":"t","member":{"member_id":42,"nickname":"n","reg_nation":"KR"}}})");
    std::string error;
    const auto with = HLY_Helper::identity_from(answer, true, &error);
    ASSERT_TRUE(with) << error;
    EXPECT_EQ(with->token, "t");
    EXPECT_EQ(with->id, "42");
    EXPECT_EQ(with->nickname, "n");
    EXPECT_EQ(with->nation, "KR");
    // The same answer with the nation not asked for: it comes back empty although the answer has
    // one, which is how a login without a nation leaves the locale alone.
    const auto without = HLY_Helper::identity_from(answer, false, &error);
    ASSERT_TRUE(without);
    EXPECT_EQ(without->nation, "");
    // A null document has no fields at all; it must give a reason and not throw.
    EXPECT_FALSE(HLY_Helper::identity_from(Json(), false, &error));
    EXPECT_FALSE(error.empty());
}
