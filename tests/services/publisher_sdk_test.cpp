// The local publisher SDK: property validation, the identity it hands out, the failure
// setting, and alarms that outlive the process.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "services/sdk/local_publisher_sdk.h"
#include "tests/services/services_fixture.h"

namespace {

using Json = nlohmann::ordered_json;

// A complete set of properties that initialize() accepts. The refusal tests copy it and damage one
// key at a time, so the reason reported can come only from that key. Turning share_udid off is
// what disables the game play id login.
Json good_properties(bool share_udid = true) {
    return {{"app_id", 681},
            {"app_key", "k"},
            {"app_secret", "s"},
            {"target_server", 0},
            {"log_level", 0},
            {"android_gcm_sender_id", ""},
            {"share_udid", share_udid},
            {"use_imei", true},
            {"use_analytics", true},
            {"android_target_market", ""},
            {"android_screen_orientation", ""},
            {"android_csboard_orientation", ""}};
}

// Stays unsuccessful with null JSON if neither listener is called, so a silent login reads as a
// failure.
struct LoginAnswer {
    bool success = false;
    Json json;
};

using Login = void (*)(LocalPublisherSdk&, PublisherSdk::Listener, PublisherSdk::Listener);

// The listeners write to a local variable by reference, so this works only because the SDK calls
// them before login returns. An SDK that answered later would write to a variable that is gone,
// and the helper would have to wait first.
LoginAnswer run_login(LocalPublisherSdk& sdk, Login login) {
    LoginAnswer a;
    login(
        sdk,
        [&a](const std::string& t) {
            a.success = true;
            a.json = Json::parse(t);
        },
        [&a](const std::string& t) { a.json = Json::parse(t); });
    return a;
}

// This and the next two give the three logins one signature, so that a test can loop over them as
// plain function pointers.
void guest(LocalPublisherSdk& s, PublisherSdk::Listener ok, PublisherSdk::Listener fail) {
    s.login_by_provider("GUEST", "", "", "", std::move(ok), std::move(fail));
}
void game_play_id(LocalPublisherSdk& s, PublisherSdk::Listener ok, PublisherSdk::Listener fail) {
    s.login_by_game_play_id_guest(std::move(ok), std::move(fail));
}
void cached(LocalPublisherSdk& s, PublisherSdk::Listener ok, PublisherSdk::Listener fail) {
    s.login_by_game_play_id_guest_cache(std::move(ok), std::move(fail));
}

class PublisherSdkTest : public ServicesTest {};

TEST_F(PublisherSdkTest, MemberIdIsMadeOnceAndKeptAcrossStartsWhileEachLoginGetsAFreshToken) {
    std::string first_id, first_token;
    {
        // The block ends this SDK's life before the second start, so the id can carry over only
        // through the stored preferences.
        LocalPublisherSdk sdk({});
        ASSERT_TRUE(sdk.initialize(good_properties().dump()));
        const LoginAnswer a = run_login(sdk, guest);
        ASSERT_TRUE(a.success) << a.json.dump();
        // Kept as JSON text, so the comparison does not depend on which number type the id was
        // parsed into.
        first_id = a.json["value"]["member"]["member_id"].dump();
        first_token = a.json["value"]["access_token"].get<std::string>();
        const LoginAnswer b = run_login(sdk, cached);
        EXPECT_EQ(b.json["value"]["member"]["member_id"].dump(), first_id);
        EXPECT_NE(b.json["value"]["access_token"], first_token);
        // The cached login leaves this key out, while the guest login fills it with two
        // characters. A reader of the answer cannot count on it being there.
        EXPECT_FALSE(b.json["value"]["member"].contains("reg_nation"));
        EXPECT_EQ(a.json["value"]["member"]["reg_nation"].get<std::string>().size(), 2u);
    }
    // The next start reads the preference file again.
    eng::PlayerPrefs::reset_for_tests();
    LocalPublisherSdk again({});
    ASSERT_TRUE(again.initialize(good_properties().dump()));
    const LoginAnswer c = run_login(again, game_play_id);
    ASSERT_TRUE(c.success);
    EXPECT_EQ(c.json["value"]["member"]["member_id"].dump(), first_id);
    EXPECT_NE(c.json["value"]["access_token"], first_token);
    // The token is the secret: not in the preference file.
    EXPECT_EQ(data_.read(eng::PlayerPrefs::FILE_NAME).find(first_token), std::string::npos);
}

TEST_F(PublisherSdkTest, TwoDevicesGetDifferentMemberIds) {
    LocalPublisherSdk sdk({});
    ASSERT_TRUE(sdk.initialize(good_properties().dump()));
    const auto first = run_login(sdk, guest).json["value"]["member"]["member_id"];
    // Clearing the preferences stands in for a second device. The SDK object stays the same, so
    // the test also shows that the id is not remembered inside it.
    eng::PlayerPrefs::delete_all();
    const auto second = run_login(sdk, guest).json["value"]["member"]["member_id"];
    EXPECT_NE(first, second);
}

TEST_F(PublisherSdkTest, PropertyTextThatIsNotUsableIsRefusedWithTheReason) {
    struct Case {
        const char* what;
        std::string text;
        const char* reason;
    };
    // Each of these objects differs from the good one in a single key, and the reason expected
    // below names that key.
    Json missing = good_properties();
    missing.erase("app_secret");
    Json wrong_type = good_properties();
    wrong_type["share_udid"] = "yes";
    Json bad_target = good_properties();
    bad_target["target_server"] = 2;
    Json float_id = good_properties();
    float_id["app_id"] = 1.5;
    const Case cases[] = {
        {"not JSON", "{\"app_id\":", "not JSON"},
        {"an array", "[1,2]", "not a JSON object"},
        {"missing key", missing.dump(), "app_secret is missing"},
        {"wrong type", wrong_type.dump(), "share_udid is not true or false"},
        {"target out of range", bad_target.dump(), "target_server"},
        {"fractional id", float_id.dump(), "app_id is not a whole number"},
        {"deep nesting", std::string(200, '[') + std::string(200, ']'), "nests too deeply"},
    };
    for (const Case& c : cases) {
        // errors_ belongs to the fixture and would otherwise still hold the previous case's line,
        // so the count of one would fail from the second case on.
        errors_.clear();
        LocalPublisherSdk sdk({});
        EXPECT_FALSE(sdk.initialize(c.text)) << c.what;
        ASSERT_EQ(errors_.size(), 1u) << c.what;
        EXPECT_NE(errors_[0].find(c.reason), std::string::npos) << c.what << ": " << errors_[0];
        // An SDK that was not initialised logs nobody in.
        const LoginAnswer a = run_login(sdk, guest);
        EXPECT_FALSE(a.success) << c.what;
        // The refusal must carry the code for a missing initialisation, which callers can tell
        // from ERROR_REFUSED.
        EXPECT_EQ(a.json["errorCode"], LocalPublisherSdk::ERROR_NOT_INITIALIZED);
    }
}

TEST_F(PublisherSdkTest, FailureSettingAndDisabledGamePlayIdMakeLoginsFailWithoutAnIdentity) {
    PublisherSettings failing;
    failing.login_fail = true;
    LocalPublisherSdk sdk(failing);
    ASSERT_TRUE(sdk.initialize(good_properties().dump()));
    for (Login login : {guest, game_play_id, cached}) {
        const LoginAnswer a = run_login(sdk, login);
        EXPECT_FALSE(a.success);
        EXPECT_EQ(a.json["errorCode"], LocalPublisherSdk::ERROR_REFUSED);
    }
    // None of the three refused logins may create and store a member id on the way to failing.
    EXPECT_FALSE(eng::PlayerPrefs::has_key(LocalPublisherSdk::MEMBER_ID_KEY));

    LocalPublisherSdk no_udid({});
    ASSERT_TRUE(no_udid.initialize(good_properties(false).dump()));
    // With share_udid off only the game play id login is refused. The guest login on the same SDK
    // still succeeds, so the setting does not block logins as a whole.
    EXPECT_FALSE(run_login(no_udid, game_play_id).success);
    EXPECT_TRUE(run_login(no_udid, guest).success);
}

TEST_F(PublisherSdkTest, DamagedStoredMemberIdIsReplacedNotSent) {
    // The stored text begins with digits, so a lenient number parser would take it for 12. The
    // whole text has to be a number to be used.
    eng::PlayerPrefs::set_string(LocalPublisherSdk::MEMBER_ID_KEY, "12; DROP");
    LocalPublisherSdk sdk({});
    ASSERT_TRUE(sdk.initialize(good_properties().dump()));
    const LoginAnswer a = run_login(sdk, guest);
    ASSERT_TRUE(a.success);
    EXPECT_TRUE(a.json["value"]["member"]["member_id"].is_number_integer());
    // The replacement is logged once, since the player goes on with a different id from then on.
    EXPECT_EQ(errors_.size(), 1u);
}

TEST_F(PublisherSdkTest, AlarmsDueAtTheNextStartAreReportedOnceAndLaterOnesKept) {
    int64_t now = 1'000'000;
    // Reads the variable by reference, so moving now forward moves the time of every SDK built
    // with this clock.
    const auto clock = [&now] { return now; };
    {
        LocalPublisherSdk sdk({}, clock);
        // The second argument counts from the current clock, so alarm 7 is due at 1,060,000 and
        // alarm 8 at 1,600,000.
        sdk.register_alarm(7, 60'000, R"({"type":"game","title":"t","content":"m"})");
        sdk.register_alarm(8, 600'000, R"({"type":"game","title":"later","content":"m"})");
        // The same id replaces the earlier alarm instead of adding one: 7 is now due at 1,030,000
        // under a new title. Cancelling id 99, which was never registered, must leave the list as
        // it is.
        sdk.register_alarm(7, 30'000, R"({"type":"game","title":"again","content":"m"})");
        sdk.cancel_alarm(99);
    }
    // The clock now stands at 1,061,000, past alarm 7 and well short of alarm 8. It would be past
    // the replaced alarm too, so a leftover copy would be heard.
    now += 61'000;
    eng::PlayerPrefs::reset_for_tests();
    std::vector<Json> heard;
    for (int start = 0; start < 2; ++start) {
        LocalPublisherSdk sdk({}, clock);
        // The listener is added before initialize(), because alarms that came due are reported
        // during that call.
        sdk.add_listener({}, {},
                         [&heard](const std::string& t) { heard.push_back(Json::parse(t)); });
        ASSERT_TRUE(sdk.initialize(good_properties().dump()));
    }
    // One report over two starts: the first start must also remove the alarm from the stored list,
    // or the second would report it again.
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0]["alarm_id"], 7);
    EXPECT_EQ(heard[0]["message"]["title"], "again");
    // Reads the stored list directly, so the alarm that is not due yet is shown to survive both
    // starts.
    const auto left = LocalPushAlarms::load(LocalPublisherSdk::ALARMS_KEY);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].id, 8);
}

TEST_F(PublisherSdkTest, DamagedAlarmListIsDroppedWithAnError) {
    eng::PlayerPrefs::set_string(LocalPublisherSdk::ALARMS_KEY, "{not a list");
    LocalPublisherSdk sdk({});
    // Unlike bad property text, a damaged alarm list does not stop the start. The alarms are lost
    // and one error line says so.
    EXPECT_TRUE(sdk.initialize(good_properties().dump()));
    EXPECT_EQ(errors_.size(), 1u);
}

}  // namespace
