// The device's preferred locales, most preferred first, as ISO-639 language and ISO-3166
// country codes ("en", "US"; the country may be empty).
#pragma once

#include <string>
#include <vector>

namespace eng {

struct Locale {
    std::string language;
    std::string country;
};

class DeviceLocale {
public:
    // Safe before SDL_Init and without a window; empty when the platform reports nothing.
    static std::vector<Locale> preferred_locales();
};

}  // namespace eng
