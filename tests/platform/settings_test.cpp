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
    EXPECT_FALSE(Settings::load_text(R"({"config_host": 8080, "cs_mail": "a@b.c"})", "s.json"));
    EXPECT_EQ(Settings::get("config_host"), "");
    EXPECT_EQ(Settings::get("cs_mail"), "a@b.c");
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("config_host"), std::string::npos);
}

TEST_F(SettingsTest, ProblemsGoToTheGivenReportInsteadOfTheLog) {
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
        EXPECT_NE(reported[0].find(file.filename().string()), std::string::npos) << reported[0];
        EXPECT_EQ(Settings::get("net_url"), "");
    }
}

TEST_F(SettingsTest, UndeclaredKeysAreWarnedAboutOncePerKey) {
    EXPECT_TRUE(Settings::load_text(R"({"net_url": "http://x", "net_ulr": "http://y"})", "s"));
    Settings::set("overlay", "1");
    Settings::set("overlya", "1");
    Settings::set(std::string(100000, 'k'), "1");
    Settings::declare({"net_url", "overlay"});
    LogCapture log;
    Settings::warn_undeclared();
    Settings::warn_undeclared();
    ASSERT_EQ(log.all.size(), 3u);
    std::string all;
    for (const auto& line : log.all) all += line + "\n";
    EXPECT_NE(all.find("net_ulr"), std::string::npos) << all;
    EXPECT_NE(all.find("overlya"), std::string::npos) << all;
    EXPECT_EQ(all.find("\"net_url\""), std::string::npos) << all;
    EXPECT_LT(all.size(), 1000u) << "a long key is echoed cut";
    EXPECT_TRUE(log.errors.empty());
    EXPECT_EQ(Settings::get("net_ulr"), "http://y");  // warned about, not dropped
}

}  // namespace
