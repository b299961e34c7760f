// Downloaded JPEG pictures, read with libjpeg-turbo: its reader is hardened against damaged
// input, and its progress hook lets the work be bounded (a picture may repeat scans without
// end, each a pass over the whole picture: ~87,000 of them fit in 1 MiB).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/sprite_source.h"

class NetJpeg {
public:
    static constexpr int MAX_SCANS = 64;  // encoders write 1 (baseline) to about 10
    static constexpr long MAX_MEMORY = 64L * 1024 * 1024;  // the reader's own buffers, bytes

    // RGBA pixels, rows top-down, when the picture is within max_side along either edge and
    // max_pixels in all; nothing with *error set otherwise.
    static std::optional<eng::SpriteImage> decode(std::string_view bytes, int max_side,
                                                  int64_t max_pixels, std::string* error);
};
