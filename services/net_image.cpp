#include "services/net_image.h"

#include <stb_image.h>

#include <fmt/format.h>

#include <string>

namespace {

// PNG chunks are checked before the decoder sees them: it grows its buffer to a data chunk's
// declared length before finding the bytes missing (gigabytes for a 1 KiB answer), and copies
// an empty first data chunk into a buffer it has not made (a null memcpy). A chunk running past
// the end refuses the picture; empty data chunks hold nothing and are left out. Bytes that are
// not PNG (JPEG) go on as they are.
std::optional<std::string> checked_png_chunks(std::string_view bytes) {
    static constexpr std::string_view SIGNATURE = "\x89PNG\r\n\x1a\n";
    if (bytes.substr(0, SIGNATURE.size()) != SIGNATURE) return std::string(bytes);  // JPEG
    std::string out(SIGNATURE);
    size_t at = SIGNATURE.size();
    while (bytes.size() - at >= 8) {  // a chunk's length and type: the decoder goes on
        uint32_t length = 0;
        for (size_t i = 0; i < 4; ++i) length = length << 8 | static_cast<uint8_t>(bytes[at + i]);
        const std::string_view type = bytes.substr(at + 4, 4);
        if (type == "IEND") break;  // what follows is not read
        if (bytes.size() - at < 12 || length > bytes.size() - at - 12) return std::nullopt;
        const size_t chunk = 12 + size_t{length};
        if (length != 0 || type != "IDAT") out.append(bytes.substr(at, chunk));
        at += chunk;
    }
    out.append(bytes.substr(at));
    return out;
}

// The decoder writes past a Huffman table built from more than 256 codes. Every place a table
// segment could start (FF C4 cannot occur inside the coded data) is checked; one that would
// overflow refuses the picture.
bool jpeg_tables_fit(std::string_view bytes) {
    for (size_t at = bytes.find("\xff\xc4"); at != std::string_view::npos;
         at = bytes.find("\xff\xc4", at + 1)) {
        if (at + 4 > bytes.size()) break;
        // As the decoder reads it: whole tables while the segment length is not used up.
        long left =
            (long{static_cast<uint8_t>(bytes[at + 2])} << 8 | static_cast<uint8_t>(bytes[at + 3])) -
            2;
        // Bytes past the end read as zero, so a cut table still counts what it has.
        for (size_t p = at + 4; left > 0 && p < bytes.size();) {
            long codes = 0;
            for (size_t i = p + 1; i <= p + 16 && i < bytes.size(); ++i)
                codes += static_cast<uint8_t>(bytes[i]);
            if (codes > 256) return false;
            p += 17 + static_cast<size_t>(codes);
            left -= 17 + codes;
        }
    }
    return true;
}

}  // namespace

std::optional<eng::SpriteImage> NetImage::decode(std::string_view bytes, std::string* error) {
    if (bytes.empty() || bytes.size() > MAX_BYTES) {
        *error = fmt::format("{0} bytes (1 to {1} allowed)", bytes.size(), MAX_BYTES);
        return std::nullopt;
    }
    // PNG and JPEG only: the catalogue's pictures are those, and the decoder's other readers
    // (its PNM header reader overflows an int on long numbers) are not exposed to the network.
    if (bytes.substr(0, 8) != "\x89PNG\r\n\x1a\n" && bytes.substr(0, 3) != "\xff\xd8\xff") {
        *error = "not a PNG or JPEG picture";
        return std::nullopt;
    }
    if (bytes.substr(0, 3) == "\xff\xd8\xff" && !jpeg_tables_fit(bytes)) {
        *error = "a JPEG Huffman table holds more than 256 codes";
        return std::nullopt;
    }
    const std::optional<std::string> cleaned = checked_png_chunks(bytes);
    if (!cleaned) {
        *error = "a PNG chunk runs past the end";
        return std::nullopt;
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(cleaned->data());
    const int length = static_cast<int>(cleaned->size());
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
