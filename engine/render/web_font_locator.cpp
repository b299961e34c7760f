// In the browser there is no fontconfig: the page packages DejaVu Sans (see cmake/web.cmake).
#include <filesystem>

#include "engine/render/font_locator.h"

namespace eng {

std::optional<std::string> FontLocator::find(const std::string& /*family*/) {
    static constexpr const char* PACKAGED_FONT = "/fonts/DejaVuSans.ttf";
    std::error_code ec;
    if (!std::filesystem::is_regular_file(PACKAGED_FONT, ec)) return std::nullopt;
    return std::string(PACKAGED_FONT);
}

}  // namespace eng
