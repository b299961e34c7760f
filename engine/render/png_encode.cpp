/*
 * Encodes RGBA pixels into a PNG held in a string, by giving stb a callback that appends what it
 * writes.
 */
#include "engine/render/png_encode.h"

#include <stb_image_write.h>

namespace eng {

std::optional<std::string> encode_png(const unsigned char* rgba, int width, int height,
                                      bool bottom_up) {
    constexpr int CHANNELS = 4;
    std::string png;
    stbi_flip_vertically_on_write(bottom_up ? 1 : 0);
    const int encoded = stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                       static_cast<size_t>(size));
        },
        &png, width, height, CHANNELS, rgba, width * CHANNELS);
    // The flip flag is one global setting in stb, so it goes back to off before either return.
    stbi_flip_vertically_on_write(0);
    if (!encoded) return std::nullopt;
    return png;
}

}  // namespace eng
