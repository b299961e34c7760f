/*
 * Maps language names to eSystemLanguage codes and codes to language-table names. device_language
 * tries the setting through from_setting, then the device's preferred locales in order; both end
 * in from_locale, which looks up the lower-cased ISO code and sends Chinese on to a country test.
 * from_locale answers English for an unknown language, so callers that must tell the two apart
 * search ISO_LANGUAGES first.
 */
#include "data/language_code.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "engine/platform/device_locale.h"
#include "engine/platform/log.h"
#include "engine/platform/settings.h"

namespace {

// The iso text is stored in lower case and compared exactly, so input has to go through lower()
// first.
struct IsoLanguage {
    std::string_view iso;
    eSystemLanguage code;
};

// ISO-639 codes (with the old aliases some systems still report) for every language code.
constexpr std::array<IsoLanguage, 47> ISO_LANGUAGES = {{
    {"af", kAfrikaans},     {"ar", kArabic},        {"eu", kBasque},        {"be", kBelarusian},
    {"bg", kBulgarian},     {"ca", kCatalan},       {"cs", kCzech},         {"da", kDanish},
    {"nl", kDutch},         {"en", kEnglish},       {"et", kEstonian},      {"fo", kFaroese},
    {"fi", kFinnish},       {"fr", kFrench},        {"de", kGerman},        {"el", kGreek},
    {"he", kHebrew},        {"iw", kHebrew},        {"hu", kHungarian},     {"is", kIcelandic},
    {"id", kIndonesian},    {"in", kIndonesian},    {"it", kItalian},       {"ja", kJapanese},
    {"ko", kKorean},        {"lv", kLatvian},       {"lt", kLithuanian},    {"no", kNorwegian},
    {"nb", kNorwegian},     {"nn", kNorwegian},     {"pl", kPolish},        {"pt", kPortuguese},
    {"ro", kRomanian},      {"ru", kRussian},       {"sh", kSerboCroatian}, {"sr", kSerboCroatian},
    {"hr", kSerboCroatian}, {"bs", kSerboCroatian}, {"sk", kSlovak},        {"sl", kSlovenian},
    {"es", kSpanish},       {"sv", kSwedish},       {"th", kThai},          {"tr", kTurkish},
    {"uk", kUkrainian},     {"vi", kVietnamese},    {"zh", kChinese},
}};

// A device set to Chinese (China) reports Simplified Chinese: it reads the "Chinese" table too.
constexpr std::array<std::pair<eSystemLanguage, std::string_view>, 13> TABLE_NAMES = {{
    {kChinese, "Chinese"},
    {kChineseSimplified, "Chinese"},
    {kFrench, "French"},
    {kGerman, "German"},
    {kItalian, "Italian"},
    {kJapanese, "Japanese"},
    {kKorean, "Korean"},
    {kLithuanian, "Lithuanian"},
    {kPortuguese, "Portuguese"},
    {kRussian, "Russian"},
    {kSpanish, "Spanish"},
    {kTurkish, "Turkish"},
    {kChineseTraditional, "ChineseTraditional"},
}};

std::string lower(std::string_view s) {
    std::string out(s);
    // The byte passes as unsigned char because std::tolower is undefined for negative values other
    // than EOF.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// The country alone decides the variant: "TW" gives 41, "cn" gives 40, and an empty or other
// country gives plain Chinese, 6.
int chinese_by_country(std::string_view country) {
    const std::string c = lower(country);
    if (c == "tw" || c == "hk" || c == "mo") return kChineseTraditional;
    if (c == "cn" || c == "sg") return kChineseSimplified;
    return kChinese;
}

}  // namespace

int LanguageCode::from_locale(std::string_view language, std::string_view country) {
    const std::string lang = lower(language);
    // Aliases share a code, so "iw" and "he" both give kHebrew, 17.
    for (const auto& entry : ISO_LANGUAGES) {
        if (entry.iso != lang) continue;
        return entry.code == kChinese ? chinese_by_country(country) : entry.code;
    }
    return kEnglish;
}

std::optional<int> LanguageCode::from_setting(std::string_view value) {
    // "zh_TW" splits at 2 into "zh" and "TW". Without a separator split is npos, substr takes the
    // whole text and the country stays empty.
    const size_t split = value.find_first_of("-_");
    const std::string lang = lower(value.substr(0, split));
    const std::string_view country =
        split == std::string_view::npos ? std::string_view{} : value.substr(split + 1);
    const bool known = std::any_of(ISO_LANGUAGES.begin(), ISO_LANGUAGES.end(),
                                   [&](const IsoLanguage& e) { return e.iso == lang; });
    // Refused here because from_locale would turn an unknown language into English, and
    // device_language could not warn about it.
    if (!known) return std::nullopt;
    return from_locale(lang, country);
}

int LanguageCode::device_language() {
    const std::string chosen = eng::Settings::get(SETTING);
    // An empty setting is skipped silently; an unusable one is logged and then ignored.
    if (!chosen.empty()) {
        if (const auto code = from_setting(chosen)) return *code;
        eng::Log::warning(
            "Setting {0}={1}: not a language code (\"ja\", \"zh-TW\"); the device's "
            "language is used",
            SETTING, chosen);
    }
    for (const auto& locale : eng::DeviceLocale::preferred_locales()) {
        const std::string lang = lower(locale.language);
        const bool known = std::any_of(ISO_LANGUAGES.begin(), ISO_LANGUAGES.end(),
                                       [&](const IsoLanguage& e) { return e.iso == lang; });
        // Unknown locales are passed over: with preferences "xx" then "fr" the result is kFrench,
        // 14, not English.
        if (known) return from_locale(locale.language, locale.country);
    }
    return kEnglish;
}

std::string LanguageCode::table_name(int code) {
    // Both 6 and 40 give "Chinese", while 10, or a code outside the enumeration, matches nothing
    // and falls to "English".
    for (const auto& [c, name] : TABLE_NAMES) {
        if (c == code) return std::string(name);
    }
    return "English";
}
