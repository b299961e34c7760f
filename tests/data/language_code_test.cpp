/*
 * Checks the way from a locale to a game language code and on to the name of its text table. The
 * first two tests call the mapping functions directly, while the last sets environment variables
 * and asks for the device language. Input that is not recognised ends in English throughout.
 */
#include "data/language_code.h"

#include <gtest/gtest.h>

#include "data_test_support.h"

TEST(LanguageCode, MapsLocalesToGameCodes) {
    // Letter case does not matter, and the country decides between the Chinese variants; without
    // one, zh gives the general code.
    const struct {
        const char* language;
        const char* country;
        int code;
    } cases[] = {
        {"en", "US", kEnglish},
        {"ko", "KR", kKorean},
        {"KO", "", kKorean},
        {"pt", "BR", kPortuguese},
        {"nb", "NO", kNorwegian},
        {"iw", "", kHebrew},
        {"zh", "TW", kChineseTraditional},
        {"zh", "HK", kChineseTraditional},
        {"zh", "CN", kChineseSimplified},
        {"zh", "", kChinese},
        {"sr", "RS", kSerboCroatian},
        {"xx", "", kEnglish},
        {"", "", kEnglish},
        {"tlh", "", kEnglish},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LanguageCode::from_locale(c.language, c.country), c.code) << c.language;
    }
}

TEST(LanguageCode, TableNames) {
    // Codes 6 and 40 share one table, and numbers outside the list, such as -1 and 42, give
    // English.
    const struct {
        int code;
        const char* name;
    } cases[] = {
        {6, "Chinese"},   {14, "French"},  {15, "German"},     {21, "Italian"},
        {22, "Japanese"}, {23, "Korean"},  {25, "Lithuanian"}, {28, "Portuguese"},
        {30, "Russian"},  {34, "Spanish"}, {37, "Turkish"},    {41, "ChineseTraditional"},
        {40, "Chinese"},  {35, "English"}, {10, "English"},    {-1, "English"},
        {42, "English"},
    };
    for (const auto& c : cases) EXPECT_EQ(LanguageCode::table_name(c.code), c.name) << c.code;
}

TEST(LanguageCode, DeviceLanguageFollowsThePreferredLocales) {
    const struct {
        const char* lang;
        const char* language_list;
        int code;
    } cases[] = {
        {"ko_KR.UTF-8", nullptr, kKorean},
        {"de_DE.UTF-8", nullptr, kGerman},
        {"C.UTF-8", nullptr, kEnglish},    // nothing reported
        {"xx_YY.UTF-8", "ja", kJapanese},  // the first language the game knows
    };
    for (const auto& c : cases) {
        // This also clears LANGUAGE, so it must come before the setenv below and keeps one case's
        // list out of the next.
        set_device_locale(c.lang);
        if (c.language_list) setenv("LANGUAGE", c.language_list, 1);
        EXPECT_EQ(LanguageCode::device_language(), c.code) << c.lang;
    }
    // The environment belongs to the whole process, so a fixed locale is left for tests that run
    // later.
    set_device_locale("en_US.UTF-8");
}
