// The installed faces, found through fontconfig: DejaVu Sans for Latin, Greek and Cyrillic, the
// Noto faces for Arabic, Hebrew, Thai and Devanagari, Noto Sans CJK for Han, kana and Hangul,
// and for any other character whatever installed face fontconfig says covers it.
#pragma once

#include <memory>
#include <string>

#include "engine/render/font_source.h"

typedef struct _FcConfig FcConfig;  // as fontconfig.h declares it

namespace eng {

class FontconfigFontSource : public FontSource {
public:
    // cjk_family: which Noto Sans CJK cut draws Han characters ("Noto Sans CJK JP", "... SC",
    // "... TC", "... KR"); the glyph shapes people read as right differ by country.
    explicit FontconfigFontSource(std::string cjk_family = "Noto Sans CJK JP");

    std::vector<FontFile> faces() override;
    std::optional<FontFile> covering(char32_t code) override;

    // The CJK cut a language's readers expect: "zh", "zh-TW" (or "zh_tw"), "ja", "ko", any other.
    static std::string cjk_family_for(const std::string& language);

private:
    struct ConfigDeleter {
        void operator()(FcConfig* c) const;
    };
    FcConfig* config();  // loaded on first use, kept: loading scans the font cache

    std::string cjk_family_;
    std::unique_ptr<FcConfig, ConfigDeleter> config_;
};

}  // namespace eng
