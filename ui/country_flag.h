// Which flag sprite a country code from the game server names. The code is outside input: only
// two or three letters a-z (after lower-casing) may become part of a sprite name; anything else,
// and any code without a packaged flag, shows the neutral flag.
#pragma once

#include <optional>
#include <string>
#include <string_view>

class CountryFlag {
public:
    static constexpr const char* FLAG_PREFIX = "Atlas/Country/";  // flags are named by path
    static constexpr const char* NEUTRAL_FLAG = "Atlas/Country/neutral";
    static constexpr const char* FLAG_ATLAS = "Atlas/atlas_country";

    // The lower-case code, or nothing when the text is not two or three ASCII letters.
    static std::optional<std::string> safe_code(std::string_view country);
    // The sprite to show for a code: its flag when one is packaged, else the neutral flag.
    static std::string sprite_for(std::string_view country);
};
