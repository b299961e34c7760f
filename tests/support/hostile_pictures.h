// Pictures a hostile server sends: small on the wire, costly to decode. A PNG whose pixel data
// inflates far past the size its header declares, and a JPEG that repeats its scan.
#pragma once

#include <stb_image_write.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hostile {

inline void put32(std::string& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>(v >> shift & 0xFF);
}

inline std::string png_chunk(std::string_view type, std::string_view content) {
    std::string c;
    put32(c, static_cast<uint32_t>(content.size()));
    c.append(type).append(content);
    const auto* at = reinterpret_cast<const Bytef*>(c.data() + 4);
    put32(c, static_cast<uint32_t>(crc32(0, at, static_cast<uInt>(c.size() - 4))));
    return c;
}

// An RGBA PNG of width x height whose pixel data inflates to `raw` (filter bytes and pixels).
inline std::string png_of_raw(uint32_t width, uint32_t height, bool interlaced,
                              const std::string& raw) {
    std::string header;
    put32(header, width);
    put32(header, height);
    header += std::string("\x08\x06\x00\x00", 4) + static_cast<char>(interlaced ? 1 : 0);
    uLongf packed_size = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(packed_size, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &packed_size,
              reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()), 9);
    packed.resize(packed_size);
    return "\x89PNG\r\n\x1a\n" + png_chunk("IHDR", header) + png_chunk("IDAT", packed) +
           png_chunk("IEND", "");
}

// Filtered rows of a black 64x64 RGBA picture, not interlaced: a filter byte and 256 bytes each.
constexpr size_t PNG_64_ROWS = 64 * (1 + 64 * 4);

// A 64x64 picture whose pixel data goes on for `extra` more zero bytes (the decoder keeps
// inflating, then takes the first rows it needs).
inline std::string png_bomb(size_t extra) {
    return png_of_raw(64, 64, false, std::string(PNG_64_ROWS + extra, '\0'));
}

// A 16x16 baseline JPEG whose one scan is given `scans` times before its end.
inline std::string jpeg_repeating_scan(int scans) {
    std::vector<unsigned char> rgb(16 * 16 * 3, 0x80);
    std::string jpeg;
    stbi_write_jpg_to_func(
        [](void* out, void* data, int size) {
            static_cast<std::string*>(out)->append(static_cast<const char*>(data),
                                                   static_cast<size_t>(size));
        },
        &jpeg, 16, 16, 3, rgb.data(), 90);
    const size_t scan = jpeg.find("\xff\xda");
    const size_t end = jpeg.rfind("\xff\xd9");
    if (scan == std::string::npos || end == std::string::npos) return {};
    std::string out = jpeg.substr(0, scan);
    for (int i = 0; i < scans; ++i) out += jpeg.substr(scan, end - scan);
    return out + "\xff\xd9";
}

}  // namespace hostile
