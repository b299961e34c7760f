// The shipped language tables: made from the one source of translations, every caption of the
// scenes keyed, thirteen complete tables, and each device language shown in its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data/json_data_mgr.h"
#include "data/language_code.h"
#include "data_test_support.h"
#include "engine/platform/settings.h"
#include "tests/resources/run_tool.h"

namespace {

namespace fs = std::filesystem;

fs::path tool(const char* name) {
    return fs::path(SKIFFRUN_TEST_DIR).parent_path() / "tools" / name;
}

// Nobody edited the tables by hand. (The scene and template generators key the captions as
// they write; their own test remakes the committed documents.)
TEST(LanguageTables, AreMadeFromTheOneSourceOfTranslations) {
    EXPECT_EQ(run_tool({"python3", tool("make_language_tables.py").string(), "--check"}), 0);
}

class LanguageSelection : public testing::Test {
protected:
    void SetUp() override {
        set_device_locale("en_US.UTF-8");
        eng::Settings::clear();
        mgr_ = std::make_unique<JsonDataMgr>();
        mgr_->preload_jsons();
    }
    void TearDown() override { eng::Settings::clear(); }
    TempDataDir dir_;
    std::unique_ptr<JsonDataMgr> mgr_;
};

TEST_F(LanguageSelection, ThirteenTablesEachWithEveryKey) {
    const auto& tables = mgr_->localize_obj_list_;
    ASSERT_TRUE(tables.is_object());
    const auto& english = tables["English"];
    ASSERT_GT(english.size(), 40u);
    for (const char* name :
         {"English", "Chinese", "French", "German", "Italian", "Japanese", "Korean", "Lithuanian",
          "Portuguese", "Russian", "Spanish", "Turkish", "ChineseTraditional"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(tables.contains(name));
        EXPECT_EQ(tables[name].size(), english.size());
        for (const auto& [key, text] : english.items()) {
            ASSERT_TRUE(tables[name].contains(key)) << key;
            EXPECT_FALSE(tables[name][key].get<std::string>().empty()) << key;
        }
    }
    EXPECT_EQ(tables.size(), 13u);
}

// Each language code reads its own table; a language the game has no table for reads English.
TEST_F(LanguageSelection, EachLanguageShowsItsOwnTable) {
    const struct {
        int code;
        const char* start;
    } cases[] = {{kEnglish, "START"},          {kKorean, "시작"},
                 {kJapanese, "スタート"},      {kChinese, "开始"},
                 {kChineseSimplified, "开始"}, {kChineseTraditional, "開始"},
                 {kFrench, "JOUER"},           {kGerman, "START"},
                 {kItalian, "GIOCA"},          {kSpanish, "JUGAR"},
                 {kPortuguese, "JOGAR"},       {kRussian, "СТАРТ"},
                 {kTurkish, "BAŞLA"},          {kLithuanian, "PRADĖTI"},
                 {kSwedish, "START"},          {kArabic, "START"}};
    for (const auto& c : cases) {
        mgr_->setup_localize_language(c.code);
        EXPECT_EQ(mgr_->get_localize_str("start", ""), c.start) << c.code;
    }
}

// At start the device's language is chosen; the setting overrides it; a code the game does not
// know leaves the device's.
TEST_F(LanguageSelection, TheDeviceLanguageOrTheSettingIsChosenAtStart) {
    EXPECT_EQ(mgr_->get_localize_str("start", ""), "START");
    set_device_locale("ru_RU.UTF-8");
    mgr_->preload_jsons();
    EXPECT_EQ(mgr_->get_localize_str("start", ""), "СТАРТ");
    eng::Settings::set(LanguageCode::SETTING, "zh-TW");
    mgr_->preload_jsons();
    EXPECT_EQ(mgr_->get_localize_str("start", ""), "開始");
    eng::Settings::set(LanguageCode::SETTING, "klingon");
    mgr_->preload_jsons();
    EXPECT_EQ(mgr_->get_localize_str("start", ""), "СТАРТ");
    EXPECT_EQ(LanguageCode::from_setting("pt_BR"), kPortuguese);
    EXPECT_EQ(LanguageCode::from_setting("JA"), kJapanese);
    EXPECT_EQ(LanguageCode::from_setting(""), std::nullopt);
}

}  // namespace
