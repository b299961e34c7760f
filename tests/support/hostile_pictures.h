// Pictures a hostile server sends: small on the wire, costly to decode. A PNG whose pixel data
// inflates far past the size its header declares, and a progressive JPEG repeating its scan.
#pragma once

// clang-format off: jpeglib.h needs the declarations of stdio.h first.
#include <jpeglib.h>
#include <cstdio>
// clang-format on
#include <zlib.h>

#include <cstdlib>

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

// A 16x16 progressive JPEG of `scans` scans in all: its last scan (a refinement) is repeated,
// which a reader only warns about, each time a pass over the whole picture.
inline std::string jpeg_repeating_scan(int scans) {
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr err{};
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char* out = nullptr;
    unsigned long out_size = 0;
    jpeg_mem_dest(&cinfo, &out, &out_size);
    cinfo.image_width = 16;
    cinfo.image_height = 16;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<unsigned char> row(16 * 3);
    for (size_t i = 0; i < row.size(); ++i) row[i] = static_cast<unsigned char>(i * 5);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&cinfo, &r, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    const std::string jpeg(reinterpret_cast<const char*>(out), out_size);
    std::free(out);
    int written = 0;
    for (size_t at = jpeg.find("\xff\xda"); at != std::string::npos;
         at = jpeg.find("\xff\xda", at + 2))
        ++written;
    const size_t last = jpeg.rfind("\xff\xda");
    const size_t end = jpeg.rfind("\xff\xd9");
    std::string repeated = jpeg.substr(0, end);
    for (int i = written; i < scans; ++i) repeated += jpeg.substr(last, end - last);
    return repeated + "\xff\xd9";
}

}  // namespace hostile
