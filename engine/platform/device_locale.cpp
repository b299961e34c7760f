#include "engine/platform/device_locale.h"

#include <SDL.h>

namespace eng {

std::vector<Locale> DeviceLocale::preferred_locales() {
    std::vector<Locale> out;
    // Locale queries need no initialised subsystem; SDL reads the OS settings directly.
    SDL_Locale* list = SDL_GetPreferredLocales();
    if (!list) return out;
    for (const SDL_Locale* l = list; l->language; ++l) {
        out.push_back({l->language, l->country ? l->country : ""});
    }
    SDL_free(list);
    return out;
}

}  // namespace eng
