/*
 * Turns a country code into a sprite name in two stages: the text is checked and lower-cased, then
 * the resulting name is looked up in the flag atlas.
 */
#include "ui/country_flag.h"

#include "engine/render/sprite_atlas.h"

namespace {

constexpr size_t MIN_CODE = 2;  // letters
constexpr size_t MAX_CODE = 3;

// The engine keeps the atlas once loaded; an unreadable atlas makes every code neutral.
bool is_packaged(const std::string& name) {
    const auto atlas = eng::SpriteAtlas::load(CountryFlag::FLAG_ATLAS);
    if (!atlas) return false;
    for (const auto& sprite : atlas->sprites()) {
        if (sprite && sprite->name == name) return true;
    }
    return false;
}

}  // namespace

// "KR" gives "kr", while "", "K1" and "ABCD" give nothing.
std::optional<std::string> CountryFlag::safe_code(std::string_view country) {
    if (country.size() < MIN_CODE || country.size() > MAX_CODE) return std::nullopt;
    std::string code;
    for (const char c : country) {
        // Plain ASCII arithmetic keeps the result independent of the locale, and bytes outside A-Z
        // fall through to the range test below.
        const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower < 'a' || lower > 'z') return std::nullopt;
        code.push_back(lower);
    }
    return code;
}

std::string CountryFlag::sprite_for(std::string_view country) {
    const auto code = safe_code(country);
    if (!code) return NEUTRAL_FLAG;
    std::string name = std::string(FLAG_PREFIX) + *code;
    return is_packaged(name) ? name : NEUTRAL_FLAG;
}
