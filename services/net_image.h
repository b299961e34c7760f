// Pictures downloaded from the network are untrusted: the header is checked against the caps
// before anything is decoded, the decoder's work is bounded (PNG pixel data may not inflate past
// the declared size; a JPEG, read by NetJpeg, may not repeat scans without end), and any failure
// reads as "no picture". Safe to call off the main thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/sprite_source.h"

class NetImage {
public:
    static constexpr size_t MAX_BYTES = 1024 * 1024;    // encoded bytes (the transfer cap)
    static constexpr int MAX_SIDE = 2048;               // pixels along either edge
    static constexpr int64_t MAX_PIXELS = 1024 * 1024;  // width x height

    // RGBA pixels, rows top-down; nothing with *error set when the bytes are not a picture
    // within the caps.
    static std::optional<eng::SpriteImage> decode(std::string_view bytes, std::string* error);
};
