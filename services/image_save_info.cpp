/*
 * Turns a picture into one line of text and back. from_image() and to_text() are the way out;
 * from_text() and to_image() are the way in. from_text() checks format, size and byte count before
 * it hands out a record, and to_image() relies on that when it reorders the channels.
 */
#include "services/image_save_info.h"

#include <array>
#include <sstream>

#include <fmt/format.h>

#include "engine/render/sprite_source.h"

namespace {

constexpr std::string_view MAGIC = "IMG1";
constexpr std::string_view B64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Three bytes form 24 bits, written as four 6-bit digits. A short last group is filled with zero
// bits, and n bytes give n + 1 digits, the rest being '='. The single byte 0x41 becomes 0x410000,
// which gives "QQ==".
std::string base64_encode(std::string_view in) {
    std::string out;
    // Rounds up to whole groups: 4 bytes need (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((in.size() + 2) / 3 * 4);
    for (size_t i = 0; i < in.size(); i += 3) {
        const size_t n = std::min<size_t>(3, in.size() - i);
        uint32_t v = 0;
        for (size_t k = 0; k < 3; ++k)
            v = (v << 8) | (k < n ? static_cast<uint8_t>(in[i + k]) : 0u);
        for (size_t k = 0; k < 4; ++k) out.push_back(k <= n ? B64[(v >> (18 - 6 * k)) & 63] : '=');
    }
    return out;
}

// Strict: one foreign character or an incomplete group refuses the whole text. Empty input decodes
// to an empty string, not to a failure.
std::optional<std::string> base64_decode(std::string_view in) {
    if (in.size() % 4 != 0) return std::nullopt;
    std::array<int, 256> value{};
    // Characters outside the alphabet stay at -1. That includes '=', so padding in a wrong place
    // fails at the lookup below.
    value.fill(-1);
    for (size_t i = 0; i < B64.size(); ++i)
        value[static_cast<uint8_t>(B64[i])] = static_cast<int>(i);
    std::string out;
    out.reserve(in.size() / 4 * 3);
    for (size_t i = 0; i < in.size(); i += 4) {
        uint32_t v = 0;
        int pad = 0;
        for (size_t k = 0; k < 4; ++k) {
            const char c = in[i + k];
            // Padding only at the very end, at most two.
            if (c == '=' && i + 4 == in.size() && k >= 2) {
                ++pad;
                // Padding still shifts, so the bytes sit at the same bit positions as in a full
                // group.
                v <<= 6;
                continue;
            }
            const int d = value[static_cast<uint8_t>(c)];
            // The test of pad refuses a digit after padding, as in "QQ=A".
            if (d < 0 || pad > 0) return std::nullopt;
            v = (v << 6) | static_cast<uint32_t>(d);
        }
        // Each '=' takes one byte off the group: "QQ==" has two and yields only 0x41.
        for (int k = 0; k < 3 - pad; ++k)
            out.push_back(static_cast<char>((v >> (16 - 8 * k)) & 0xFF));
    }
    return out;
}

}  // namespace

ImageSaveInfo ImageSaveInfo::from_image(const eng::SpriteImage& image) {
    ImageSaveInfo info;
    info.saveImg.assign(image.rgba.begin(), image.rgba.end());
    // Must be set, because a new record defaults to ARGB and to_image() would then rotate these
    // channels.
    info.texFormat = eTextureFormat::kRGBA32;
    info.texWidth = image.width;
    info.texHeight = image.height;
    return info;
}

std::string ImageSaveInfo::to_text() const {
    return fmt::format("{0} {1} {2} {3} {4}", MAGIC, static_cast<int>(texFormat), texWidth,
                       texHeight, base64_encode(saveImg));
}

std::optional<ImageSaveInfo> ImageSaveInfo::from_text(std::string_view text, int64_t max_pixels,
                                                      std::string* error) {
    std::istringstream in{std::string(text)};
    std::string magic, pixels;
    int format = 0;
    ImageSaveInfo info;
    // Reading by words means an empty pixel field fails here too.
    if (!(in >> magic >> format >> info.texWidth >> info.texHeight >> pixels) || magic != MAGIC) {
        *error = "not an image record";
        return std::nullopt;
    }
    if (format != static_cast<int>(eTextureFormat::kRGBA32) &&
        format != static_cast<int>(eTextureFormat::kARGB32)) {
        *error = fmt::format("pixel format {0} not supported", format);
        return std::nullopt;
    }
    info.texFormat = static_cast<eTextureFormat>(format);
    // Widened before multiplying, so two large sizes cannot overflow an int.
    const int64_t count = static_cast<int64_t>(info.texWidth) * info.texHeight;
    // The sides are tested one by one because two negative ones give a positive product: -2 by -2
    // is 4.
    if (info.texWidth < 1 || info.texHeight < 1 || count > max_pixels) {
        *error = fmt::format("size {0}x{1} out of range", info.texWidth, info.texHeight);
        return std::nullopt;
    }
    auto bytes = base64_decode(pixels);
    // Four bytes a pixel: a 2x2 picture needs exactly 16.
    if (!bytes || static_cast<int64_t>(bytes->size()) != count * 4) {
        *error = "pixel data does not match the size";
        return std::nullopt;
    }
    info.saveImg = std::move(*bytes);
    return info;
}

eng::SpriteImage ImageSaveInfo::to_image() const {
    eng::SpriteImage image;
    image.width = texWidth;
    image.height = texHeight;
    image.rgba.assign(saveImg.begin(), saveImg.end());
    // Each pixel moves one byte to the left and its alpha goes last: FF 10 20 30 becomes 10 20 30
    // FF. Alpha is saved first because the next assignment overwrites it.
    if (texFormat == eTextureFormat::kARGB32) {
        for (size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
            const uint8_t a = image.rgba[i];
            image.rgba[i] = image.rgba[i + 1];
            image.rgba[i + 1] = image.rgba[i + 2];
            image.rgba[i + 2] = image.rgba[i + 3];
            image.rgba[i + 3] = a;
        }
    }
    return image;
}
