// RGBA pixels to PNG bytes in memory; writing them is the caller's, so every write is checked.
#pragma once

#include <optional>
#include <string>

namespace eng {

// rgba holds width * height * 4 bytes; rows run top-down unless bottom_up (GL read-backs).
// Empty when the image could not be encoded.
std::optional<std::string> encode_png(const unsigned char* rgba, int width, int height,
                                      bool bottom_up = false);

}  // namespace eng
