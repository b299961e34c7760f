#include "services/net_image.h"

#include <stb_image.h>

#include <fmt/format.h>
#include <zlib.h>

#include <array>
#include <string>

#include "services/net_jpeg.h"

namespace {

constexpr std::string_view PNG_SIGNATURE = "\x89PNG\r\n\x1a\n";

uint32_t big_endian(std::string_view four) {
    uint32_t v = 0;
    for (const char c : four.substr(0, 4)) v = v << 8 | static_cast<uint8_t>(c);
    return v;
}

// A PNG as the decoder will read it: its chunks up to the end chunk, the header's fields and the
// pixel data of every data chunk, in order.
struct PngParts {
    std::string bytes;   // what the decoder is given
    std::string header;  // IHDR's content
    std::string pixels;  // the data chunks' contents, one zlib stream
    bool apple = false;  // a CgBI chunk: the decoder would take the data as raw deflate
};

// PNG chunks are checked before the decoder sees them: it grows its buffer to a data chunk's
// declared length before finding the bytes missing (gigabytes for a 1 KiB answer), and copies
// an empty first data chunk into a buffer it has not made (a null memcpy). A chunk running past
// the end refuses the picture; empty data chunks hold nothing and are left out.
std::optional<PngParts> png_parts(std::string_view bytes) {
    PngParts parts;
    parts.bytes = PNG_SIGNATURE;
    size_t at = PNG_SIGNATURE.size();
    while (bytes.size() - at >= 8) {  // a chunk's length and type: the decoder goes on
        const uint32_t length = big_endian(bytes.substr(at, 4));
        const std::string_view type = bytes.substr(at + 4, 4);
        if (type == "IEND") break;  // what follows is not read
        if (bytes.size() - at < 12 || length > bytes.size() - at - 12) return std::nullopt;
        const size_t chunk = 12 + size_t{length};
        const std::string_view content = bytes.substr(at + 8, length);
        if (type == "IHDR" && parts.header.empty()) parts.header = content;
        if (type == "IDAT") parts.pixels.append(content);
        if (type == "CgBI") parts.apple = true;
        if (length != 0 || type != "IDAT") parts.bytes.append(bytes.substr(at, chunk));
        at += chunk;
    }
    parts.bytes.append(bytes.substr(at));
    return parts;
}

// Bytes of filtered rows the header promises (a filter byte before every row of every pass);
// 0 when the header is not one the decoder reads.
uint64_t png_row_data_bytes(std::string_view header) {
    if (header.size() != 13) return 0;
    const uint64_t width = big_endian(header.substr(0, 4));
    const uint64_t height = big_endian(header.substr(4, 4));
    const uint64_t depth = static_cast<uint8_t>(header[8]);
    const int colour = static_cast<uint8_t>(header[9]);
    const uint64_t channels = colour == 0 || colour == 3 ? 1
                              : colour == 4              ? 2
                              : colour == 2              ? 3
                              : colour == 6              ? 4
                                                         : 0;
    const auto rows = [&](uint64_t w, uint64_t h) {
        return w == 0 || h == 0 ? 0 : h * (1 + (w * channels * depth + 7) / 8);
    };
    if (header[12] == 0) return rows(width, height);
    // Adam7: seven passes over sub-grids of the picture.
    static constexpr int X0[] = {0, 4, 0, 2, 0, 1, 0}, Y0[] = {0, 0, 4, 0, 2, 0, 1};
    static constexpr int DX[] = {8, 8, 4, 4, 2, 2, 1}, DY[] = {8, 8, 8, 4, 4, 2, 2};
    uint64_t total = 0;
    for (int p = 0; p < 7; ++p) {
        const uint64_t w = width > uint64_t(X0[p]) ? (width - X0[p] + DX[p] - 1) / DX[p] : 0;
        const uint64_t h = height > uint64_t(Y0[p]) ? (height - Y0[p] + DY[p] - 1) / DY[p] : 0;
        total += rows(w, h);
    }
    return total;
}

// The decoder inflates every byte of the pixel data, however far past the picture's size it
// goes (a 1 MB answer can hold a gigabyte). The stream is inflated here first into a small
// buffer that is thrown away, and stops the moment it passes `limit`; the header is read by the
// decoder's rules, the rest with zlib, which refuses everything the decoder would.
std::string pixel_data_problem(std::string_view zlib_data, uint64_t limit) {
    if (zlib_data.size() < 2) return "no PNG pixel data";
    const auto cmf = static_cast<uint8_t>(zlib_data[0]);
    const auto flg = static_cast<uint8_t>(zlib_data[1]);
    if ((cmf & 15) != 8 || (cmf * 256 + flg) % 31 != 0 || (flg & 32) != 0)
        return "PNG pixel data has a bad zlib header";
    z_stream z{};
    if (inflateInit2(&z, -15) != Z_OK) return "PNG pixel data could not be inflated";
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zlib_data.data() + 2));
    z.avail_in = static_cast<uInt>(zlib_data.size() - 2);
    std::array<Bytef, 64 * 1024> scratch{};
    uint64_t produced = 0;
    int ret = Z_OK;
    while (ret == Z_OK && produced <= limit) {
        z.next_out = scratch.data();
        z.avail_out = static_cast<uInt>(scratch.size());
        ret = inflate(&z, Z_NO_FLUSH);
        produced += scratch.size() - z.avail_out;
        if (ret == Z_OK && z.avail_in == 0 && z.avail_out != 0) ret = Z_BUF_ERROR;  // cut short
    }
    inflateEnd(&z);
    if (produced > limit)
        return fmt::format("PNG pixel data inflates past the {0} bytes its header declares", limit);
    if (ret != Z_STREAM_END) return "PNG pixel data is damaged or cut short";
    return {};
}

}  // namespace

std::optional<eng::SpriteImage> NetImage::decode(std::string_view bytes, std::string* error) {
    if (bytes.empty() || bytes.size() > MAX_BYTES) {
        *error = fmt::format("{0} bytes (1 to {1} allowed)", bytes.size(), MAX_BYTES);
        return std::nullopt;
    }
    // PNG and JPEG only: the catalogue's pictures are those, and the decoder's other readers
    // (its PNM header reader overflows an int on long numbers) are not exposed to the network.
    // JPEG goes to libjpeg-turbo: this decoder's JPEG reader writes past a Huffman table of
    // more than 256 codes, shifts by 32 bits on damaged coded data and repeats scans unbounded.
    const bool is_png = bytes.substr(0, PNG_SIGNATURE.size()) == PNG_SIGNATURE;
    if (!is_png && bytes.substr(0, 3) != "\xff\xd8\xff") {
        *error = "not a PNG or JPEG picture";
        return std::nullopt;
    }
    if (!is_png) return NetJpeg::decode(bytes, MAX_SIDE, MAX_PIXELS, error);
    const std::optional<PngParts> png = png_parts(bytes);
    if (!png) {
        *error = "a PNG chunk runs past the end";
        return std::nullopt;
    }
    if (png->apple) {
        *error = "an Apple CgBI PNG";
        return std::nullopt;
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(png->bytes.data());
    const int length = static_cast<int>(png->bytes.size());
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
    // Within the caps, the declared size bounds what inflating may give.
    *error = pixel_data_problem(png->pixels, png_row_data_bytes(png->header));
    if (!error->empty()) return std::nullopt;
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
