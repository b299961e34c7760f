/*
 * Covers eng::Settings, a process-wide table of text settings filled from a JSON object or by
 * set(). Loading sends its problems to a callback when one is given and to the log otherwise, and
 * get() answers with an empty string for a key that has no value. Keys and number rules can be
 * declared on top; they lead to warnings and checks but do not remove values. The table outlives a
 * single test, so TearDown() clears it.
 */
#include "engine/platform/settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "log_capture.h"
#include "temp_folder.h"

namespace {

using eng::Settings;

class SettingsTest : public testing::Test {
protected:
    void TearDown() override { Settings::clear(); }
    TempFolder dir_;
};

TEST_F(SettingsTest, ValidFileGivesItsValuesAndEmptyForTheRest) {
    const auto file = dir_.write(
        "settings.json", R"({"net_url": "http://127.0.0.1:8080/", "cs_mail": "help@example.com"})");
    LogCapture log;
    EXPECT_TRUE(Settings::load(file));
    EXPECT_EQ(Settings::get("net_url"), "http://127.0.0.1:8080/");
    EXPECT_EQ(Settings::get("cs_mail"), "help@example.com");
    EXPECT_EQ(Settings::get("ad_app_id"), "");
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(SettingsTest, MissingOrMalformedFileLeavesEverySettingEmpty) {
    const struct {
        const char* name;
        const char* text;  // nullptr: no file at all
    } cases[] = {{"missing.json", nullptr},
                 {"truncated.json", R"({"net_url": "http://x)"},
                 {"array.json", R"(["net_url", "http://x"])"},
                 {"empty.json", ""}};
    for (const auto& c : cases) {
        // The old value shows that a failed load also empties the table instead of leaving earlier
        // settings in force.
        Settings::set("net_url", "stale");
        const auto file = c.text ? dir_.write(c.name, c.text) : dir_ / c.name;
        LogCapture log;
        EXPECT_FALSE(Settings::load(file)) << c.name;
        EXPECT_EQ(Settings::get("net_url"), "") << c.name;
        ASSERT_EQ(log.errors.size(), 1u) << c.name;
        EXPECT_NE(log.errors[0].find(c.name), std::string::npos) << log.errors[0];
    }
}

TEST_F(SettingsTest, NonStringValueIsReportedAndOnlyThatKeyStaysEmpty) {
    LogCapture log;
    // The result is false although cs_mail was kept, so false means that something was wrong, not
    // that nothing was loaded.
    EXPECT_FALSE(Settings::load_text(R"({"config_host": 8080, "cs_mail": "a@b.c"})", "s.json"));
    EXPECT_EQ(Settings::get("config_host"), "");
    EXPECT_EQ(Settings::get("cs_mail"), "a@b.c");
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("config_host"), std::string::npos);
}

TEST_F(SettingsTest, ProblemsGoToTheGivenReportInsteadOfTheLog) {
    // The value alone is as long as the limit, so the text around it makes the file too big.
    const auto big = dir_.write(
        "big.json", "{\"net_url\": \"" + std::string(Settings::MAX_FILE_BYTES, 'x') + "\"}");
    const std::filesystem::path files[] = {big, dir_ / "missing.json",
                                           dir_.write("bad.json", R"({"a": 1, "b": [2]})")};
    for (const auto& file : files) {
        LogCapture log;
        std::vector<std::string> reported;
        EXPECT_FALSE(Settings::load(file, [&](std::string what) { reported.push_back(what); }));
        EXPECT_TRUE(log.errors.empty()) << file;
        ASSERT_FALSE(reported.empty()) << file;
        // Only the first report is checked, since bad.json holds two unsuitable values and may
        // bring more than one.
        EXPECT_NE(reported[0].find(file.filename().string()), std::string::npos) << reported[0];
        EXPECT_EQ(Settings::get("net_url"), "");
    }
}

TEST_F(SettingsTest, UndeclaredKeysAreWarnedAboutOncePerKey) {
    // Nothing is declared yet and loading does not judge names, so the misspelt key is accepted
    // here.
    EXPECT_TRUE(Settings::load_text(R"({"net_url": "http://x", "net_ulr": "http://y"})", "s"));
    Settings::set("overlay", "1");
    Settings::set("overlya", "1");
    Settings::set(std::string(100000, 'k'), "1");
    Settings::declare({"net_url", "overlay"});
    LogCapture log;
    Settings::warn_undeclared();
    Settings::warn_undeclared();
    // The three lines are for net_ulr, overlya and the long key. The second call adds none,
    // because each key is warned about once.
    ASSERT_EQ(log.all.size(), 3u);
    std::string all;
    for (const auto& line : log.all) all += line + "\n";
    EXPECT_NE(all.find("net_ulr"), std::string::npos) << all;
    EXPECT_NE(all.find("overlya"), std::string::npos) << all;
    EXPECT_EQ(all.find("\"net_url\""), std::string::npos) << all;
    // One key is 100000 characters long, so the total stays this small only if the warning
    // shortens it.
    EXPECT_LT(all.size(), 1000u) << "a long key is echoed cut";
    EXPECT_TRUE(log.errors.empty());
    EXPECT_EQ(Settings::get("net_ulr"), "http://y");  // warned about, not dropped
}

// A declared number is judged by its rule; an empty value is unset, and undeclared keys are
// never numbers. A long value is echoed cut.
TEST_F(SettingsTest, NumbersAreJudgedByTheirDeclaredRule) {
    // A rule is a minimum, a maximum and optionally a demand for whole numbers; both limits are
    // allowed values.
    Settings::declare_number("length", {0.5, 10.0});
    Settings::declare_number("level", {0, 4, true});
    // The refused texts fail for different reasons: out of range, too large for a double, not a
    // number, a trailing space, a fraction where a whole number is due, or a leading plus sign.
    const struct {
        const char* key;
        std::string value;
        bool fits;
    } cases[] = {
        {"length", "0.5", true},     {"length", "10", true},
        {"length", "0.49", false},   {"length", "1e999", false},
        {"length", "-nan", false},   {"length", "3 ", false},
        {"length", "", true},        {"level", "4", true},
        {"level", "2.5", false},     {"level", "+1", false},
        {"other", "anything", true}, {"length", std::string(5000, '9'), false},
    };
    for (const auto& c : cases) {
        const auto error = Settings::number_error(c.key, c.value);
        EXPECT_EQ(!error, c.fits) << c.key << "=" << c.value.substr(0, 20);
        if (error) {
            // Searching backwards from position 0 can only match at the very start, so this asks
            // whether the message begins with the key and an equals sign.
            EXPECT_EQ(error->rfind(std::string(c.key) + "=", 0), 0u) << *error;
            EXPECT_LT(error->size(), 600u) << "the value is echoed cut";
        }
    }
    Settings::set("length", "0");
    Settings::set("level", "3");
    // Only length is listed: 0 lies below its minimum of 0.5, while level 3 fits its rule.
    EXPECT_EQ(Settings::number_errors(),
              std::vector<std::string>{"length=0: not a number from 0.5 to 10"});
    LogCapture log;
    // A value that does not fit reads as nullopt, just like a setting that was never given, so the
    // caller needs one fallback for both.
    EXPECT_EQ(Settings::number("length", {0.5, 10.0}), std::nullopt);
    EXPECT_EQ(log.all.size(), 1u) << "a value that does not fit is warned about";
    EXPECT_EQ(Settings::number("level", {0, 4, true}), std::optional<double>(3.0));
    EXPECT_EQ(Settings::number("unset", {0, 1}), std::nullopt);
}

}  // namespace
