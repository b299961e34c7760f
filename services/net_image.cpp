#include "services/net_image.h"

#include <stb_image.h>

#include <fmt/format.h>

std::optional<eng::SpriteImage> NetImage::decode(std::string_view bytes, std::string* error) {
    if (bytes.empty() || bytes.size() > MAX_BYTES) {
        *error = fmt::format("{0} bytes (1 to {1} allowed)", bytes.size(), MAX_BYTES);
        return std::nullopt;
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(data, length, &width, &height, &channels)) {
        *error = fmt::format("not a picture ({0})", stbi_failure_reason());
        return std::nullopt;
    }
    if (width < 1 || height < 1 || width > MAX_SIDE || height > MAX_SIDE ||
        static_cast<int64_t>(width) * height > MAX_PIXELS) {
        *error = fmt::format("{0}x{1} pixels is over the cap", width, height);
        return std::nullopt;
    }
    stbi_uc* pixels = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
    if (!pixels) {
        *error = fmt::format("not a picture ({0})", stbi_failure_reason());
        return std::nullopt;
    }
    eng::SpriteImage image;
    image.width = width;
    image.height = height;
    image.rgba.assign(pixels, pixels + static_cast<size_t>(width) * height * 4);
    stbi_image_free(pixels);
    return image;
}
