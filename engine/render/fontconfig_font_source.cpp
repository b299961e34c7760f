/*
 * Turns fontconfig's answers into an ordered list of font files, and finds one more face for a
 * single character on request. Both lookups get the same configuration through config() and come
 * back empty when it cannot load. A wanted family or character goes into a pattern, the
 * substitutions are applied, and the best match is then checked, because fontconfig answers with a
 * near match rather than refusing. Patterns live in owning pointers, and file_of copies out what
 * must outlast them.
 */
#include "engine/render/fontconfig_font_source.h"

#include <fontconfig/fontconfig.h>

#include <cctype>
#include <memory>

namespace eng {
namespace {

struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

// The path points into the pattern's memory; FontFile's string copies it, so the result outlives
// match. Scripts stay empty for the caller to fill.
std::optional<FontFile> file_of(const FcPattern* match) {
    FcChar8* path = nullptr;
    int index = 0;
    if (FcPatternGetString(match, FC_FILE, 0, &path) != FcResultMatch || !path) {
        return std::nullopt;
    }
    // Without an index entry, index stays 0, the first face in the file.
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    return FontFile{reinterpret_cast<const char*>(path), index, {}};
}

// The face of exactly that family: fontconfig substitutes a close match for a family it lacks,
// which would put DejaVu in every slot.
std::optional<FontFile> find_family(FcConfig* config, const std::string& family) {
    Pattern pattern(FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str())));
    if (!pattern) return std::nullopt;
    // FcFontMatch expects both substitutions first, the configuration's and then the defaults.
    FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    Pattern match(FcFontMatch(config, pattern.get(), &result));
    if (!match) return std::nullopt;
    // A face can list several family names, some in other languages, so they are compared in turn
    // until fontconfig has no more.
    for (int i = 0;; ++i) {
        FcChar8* name = nullptr;
        if (FcPatternGetString(match.get(), FC_FAMILY, i, &name) != FcResultMatch) break;
        if (FcStrCmpIgnoreCase(name, reinterpret_cast<const FcChar8*>(family.c_str())) == 0) {
            return file_of(match.get());
        }
    }
    return std::nullopt;
}

}  // namespace

void FontconfigFontSource::ConfigDeleter::operator()(FcConfig* c) const {
    FcConfigDestroy(c);
}

FontconfigFontSource::FontconfigFontSource(std::string cjk_family)
    : cjk_family_(std::move(cjk_family)) {}

FcConfig* FontconfigFontSource::config() {
    // A failed load leaves config_ null, so the next call tries again.
    if (!config_) config_.reset(FcInitLoadConfigAndFonts());
    return config_.get();
}

std::string FontconfigFontSource::cjk_family_for(const std::string& code) {
    std::string language = code;
    // "zh_TW" becomes "zh-tw". The three regions below must be tested before the "zh" prefix,
    // which would catch them too.
    for (char& c : language) c = c == '_' ? '-' : static_cast<char>(std::tolower(c));
    if (language == "zh-tw" || language == "zh-hk" || language == "zh-mo") {
        return "Noto Sans CJK TC";
    }
    if (language.rfind("zh", 0) == 0) return "Noto Sans CJK SC";
    if (language.rfind("ko", 0) == 0) return "Noto Sans CJK KR";
    return "Noto Sans CJK JP";
}

std::vector<FontFile> FontconfigFontSource::faces() {
    FcConfig* fc = config();
    if (!fc) return {};
    struct Wanted {
        std::string family;
        std::vector<std::string> scripts;
    };
    const Wanted wanted[] = {
        {"DejaVu Sans", {}},
        {"Noto Sans Arabic", {"Arab"}},
        {"Noto Sans Hebrew", {"Hebr"}},
        {"Noto Sans Thai", {"Thai"}},
        {"Noto Sans Devanagari", {"Deva"}},
        {cjk_family_, {"Hani", "Hira", "Kana", "Hang", "Bopo"}},
    };
    std::vector<FontFile> out;
    for (const Wanted& w : wanted) {
        if (auto file = find_family(fc, w.family)) {
            file->scripts = w.scripts;
            out.push_back(std::move(*file));
        }
    }
    // Without DejaVu, whatever face fontconfig picks for plain text leads.
    if (out.empty() || !out.front().scripts.empty()) {
        // With only the Thai face installed, say, the list starts with a scripted face; the
        // general one goes in front, as FontSource promises.
        Pattern pattern(FcPatternCreate());
        FcConfigSubstitute(fc, pattern.get(), FcMatchPattern);
        FcDefaultSubstitute(pattern.get());
        FcResult result = FcResultNoMatch;
        Pattern match(FcFontMatch(fc, pattern.get(), &result));
        if (match) {
            if (auto file = file_of(match.get())) out.insert(out.begin(), std::move(*file));
        }
    }
    return out;
}

std::optional<FontFile> FontconfigFontSource::covering(char32_t code) {
    FcConfig* fc = config();
    if (!fc) return std::nullopt;
    Pattern pattern(FcPatternCreate());
    FcCharSet* wanted = FcCharSetCreate();
    FcCharSetAddChar(wanted, code);
    FcPatternAddCharSet(pattern.get(), FC_CHARSET, wanted);
    // The pattern holds its own reference to the set, so ours is dropped at once.
    FcCharSetDestroy(wanted);
    FcConfigSubstitute(fc, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    Pattern match(FcFontMatch(fc, pattern.get(), &result));
    if (!match) return std::nullopt;
    // The best match may still lack the character; only a face that has it helps.
    FcCharSet* has = nullptr;
    // The set belongs to match and must not be destroyed here.
    if (FcPatternGetCharSet(match.get(), FC_CHARSET, 0, &has) != FcResultMatch || !has ||
        !FcCharSetHasChar(has, code)) {
        return std::nullopt;
    }
    return file_of(match.get());
}

}  // namespace eng
