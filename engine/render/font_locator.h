// Finds font files by family name through fontconfig.
#pragma once

#include <optional>
#include <string>

namespace eng {

class FontLocator {
public:
    static constexpr const char* DEFAULT_FAMILY = "DejaVu Sans";

    // The file fontconfig picks for the family (it may substitute a close match); nullopt when
    // fontconfig finds no font at all.
    static std::optional<std::string> find(const std::string& family = DEFAULT_FAMILY);
};

}  // namespace eng
