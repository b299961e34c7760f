// The game's language codes (the platform's language enumeration, 0..42), the device's
// language in those codes, and the name of each code's language table.
#pragma once

#include <optional>
#include <string>
#include <string_view>

enum eSystemLanguage {
    kAfrikaans = 0,
    kArabic,
    kBasque,
    kBelarusian,
    kBulgarian,
    kCatalan,
    kChinese,
    kCzech,
    kDanish,
    kDutch,
    kEnglish,
    kEstonian,
    kFaroese,
    kFinnish,
    kFrench,
    kGerman,
    kGreek,
    kHebrew,
    kHungarian,
    kIcelandic,
    kIndonesian,
    kItalian,
    kJapanese,
    kKorean,
    kLatvian,
    kLithuanian,
    kNorwegian,
    kPolish,
    kPortuguese,
    kRomanian,
    kRussian,
    kSerboCroatian,
    kSlovak,
    kSlovenian,
    kSpanish,
    kSwedish,
    kThai,
    kTurkish,
    kUkrainian,
    kVietnamese,
    kChineseSimplified,
    kChineseTraditional,
    kUnknown
};

class LanguageCode {
public:
    // A locale ("pt", "BR") as a language code; English for a language the game has no code for.
    static int from_locale(std::string_view language, std::string_view country);
    // The setting that overrides the device's language (tests, screenshots): "ja", "zh-TW".
    static constexpr const char* SETTING = "language";
    // An ISO-639 code with an optional country ("pt", "zh-TW", "zh_TW"); nothing when the game
    // knows no such language.
    static std::optional<int> from_setting(std::string_view value);
    // The language the setting names, else the first preferred device locale the game knows,
    // else English.
    static int device_language();
    // "Korean" for 23, ..., "English" for every code without a table of its own.
    static std::string table_name(int code);
};
