// A cached more-games picture: its raw pixels, pixel format and size. The save-file container
// holds text only, so the record is written as one line: "IMG1 <format> <width> <height> " and
// the pixels in base64.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace eng {
struct SpriteImage;
}

enum class eTextureFormat { kRGBA32 = 4, kARGB32 = 5 };

struct ImageSaveInfo {
    std::string saveImg;  // raw pixels, rows top-down
    eTextureFormat texFormat = eTextureFormat::kARGB32;
    int texWidth = 1;
    int texHeight = 1;

    static ImageSaveInfo from_image(const eng::SpriteImage& image);
    std::string to_text() const;
    // Nothing, with *error set, for a text that is not a whole record or whose pixel count does
    // not match its size (or passes max_pixels).
    static std::optional<ImageSaveInfo> from_text(std::string_view text, int64_t max_pixels,
                                                  std::string* error);
    // The pixels as RGBA, whatever the stored format.
    eng::SpriteImage to_image() const;
};
