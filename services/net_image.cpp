#include "services/net_image.h"

#include <stb_image.h>

#include <fmt/format.h>

#include <string>

namespace {

// The decoder copies a PNG data chunk into a buffer it has not made yet when the first one is
// empty (a null memcpy, undefined behaviour); empty data chunks hold nothing, so they are left
// out. Anything that is not a well-formed chunk list is passed on as it is, for the decoder to
// refuse.
std::string without_empty_png_data(std::string_view bytes) {
    static constexpr std::string_view SIGNATURE = "\x89PNG\r\n\x1a\n";
    if (bytes.substr(0, SIGNATURE.size()) != SIGNATURE) return std::string(bytes);
    std::string out(SIGNATURE);
    size_t at = SIGNATURE.size();
    while (bytes.size() - at >= 12) {
        uint32_t length = 0;
        for (size_t i = 0; i < 4; ++i) length = length << 8 | static_cast<uint8_t>(bytes[at + i]);
        if (length > bytes.size() - at - 12) break;
        const size_t chunk = 12 + size_t{length};
        if (length != 0 || bytes.substr(at + 4, 4) != "IDAT") out.append(bytes.substr(at, chunk));
        at += chunk;
    }
    out.append(bytes.substr(at));
    return out;
}

}  // namespace

std::optional<eng::SpriteImage> NetImage::decode(std::string_view bytes, std::string* error) {
    if (bytes.empty() || bytes.size() > MAX_BYTES) {
        *error = fmt::format("{0} bytes (1 to {1} allowed)", bytes.size(), MAX_BYTES);
        return std::nullopt;
    }
    const std::string cleaned = without_empty_png_data(bytes);
    const auto* data = reinterpret_cast<const stbi_uc*>(cleaned.data());
    const int length = static_cast<int>(cleaned.size());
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
