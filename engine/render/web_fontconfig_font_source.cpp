// In the browser there is no fontconfig: the faces are the files the page packages under
// /fonts/ (see cmake/web.cmake), each used when it is there.
#include <filesystem>

#include "engine/render/fontconfig_font_source.h"

namespace eng {
namespace {

struct Packaged {
    const char* path;
    int index;
    std::vector<std::string> scripts;
};

bool packaged(const char* path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

// The collection's face index of each Noto Sans CJK cut.
int cjk_index(const std::string& family) {
    if (family.ends_with("KR")) return 1;
    if (family.ends_with("SC")) return 2;
    if (family.ends_with("TC")) return 3;
    return 0;  // JP
}

}  // namespace

void FontconfigFontSource::ConfigDeleter::operator()(FcConfig*) const {}

FontconfigFontSource::FontconfigFontSource(std::string cjk_family)
    : cjk_family_(std::move(cjk_family)) {}

FcConfig* FontconfigFontSource::config() {
    return nullptr;
}

std::vector<FontFile> FontconfigFontSource::faces() {
    const Packaged wanted[] = {
        {"/fonts/DejaVuSans.ttf", 0, {}},
        {"/fonts/NotoSansArabic-Regular.ttf", 0, {"Arab"}},
        {"/fonts/NotoSansHebrew-Regular.ttf", 0, {"Hebr"}},
        {"/fonts/NotoSansThai-Regular.ttf", 0, {"Thai"}},
        {"/fonts/NotoSansDevanagari-Regular.ttf", 0, {"Deva"}},
        {"/fonts/NotoSansCJK-Regular.ttc",
         cjk_index(cjk_family_),
         {"Hani", "Hira", "Kana", "Hang", "Bopo"}},
    };
    std::vector<FontFile> out;
    for (const Packaged& p : wanted) {
        if (packaged(p.path)) out.push_back({p.path, p.index, p.scripts});
    }
    return out;
}

std::optional<FontFile> FontconfigFontSource::covering(char32_t) {
    return std::nullopt;
}

}  // namespace eng
