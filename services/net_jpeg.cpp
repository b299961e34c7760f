#include "services/net_jpeg.h"

// clang-format off: jpeglib.h needs the declarations of stdio.h first.
#include <jpeglib.h>
#include <cstdio>
// clang-format on

#include <fmt/format.h>

#include <csetjmp>

namespace {

// The reader reports errors by calling back, never returning: the callback jumps back to the
// reading function, which holds no object with a destructor for the jump to skip.
struct Failure {
    jpeg_error_mgr mgr;
    jmp_buf back;
    char message[JMSG_LENGTH_MAX];
};

struct ScanLimit {
    jpeg_progress_mgr mgr;
    Failure* failure;
};

[[noreturn]] void on_error(j_common_ptr cinfo) {
    auto* f = reinterpret_cast<Failure*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, f->message);
    std::longjmp(f->back, 1);
}

// Damaged data the reader recovers from is not worth a line each.
void on_message(j_common_ptr, int) {}

void on_progress(j_common_ptr cinfo) {
    const auto* d = reinterpret_cast<j_decompress_ptr>(cinfo);
    auto* limit = reinterpret_cast<ScanLimit*>(cinfo->progress);
    if (d->input_scan_number <= NetJpeg::MAX_SCANS) return;
    std::snprintf(limit->failure->message, JMSG_LENGTH_MAX, "more than %d JPEG scans",
                  NetJpeg::MAX_SCANS);
    std::longjmp(limit->failure->back, 1);
}

struct Reader {
    jpeg_decompress_struct cinfo;
    Failure failure;
    ScanLimit limit;
};

void open_reader(Reader& r, const unsigned char* data, size_t size) {
    r.cinfo.err = jpeg_std_error(&r.failure.mgr);
    r.failure.mgr.error_exit = on_error;
    r.failure.mgr.emit_message = on_message;
    r.failure.message[0] = '\0';
    jpeg_create_decompress(&r.cinfo);
    r.cinfo.mem->max_memory_to_use = NetJpeg::MAX_MEMORY;
    r.limit.mgr.progress_monitor = on_progress;
    r.limit.failure = &r.failure;
    r.cinfo.progress = &r.limit.mgr;
    jpeg_mem_src(&r.cinfo, data, static_cast<unsigned long>(size));
}

// The header only: width and height, false (message set) when it cannot be read.
bool read_size(Reader& r, const unsigned char* data, size_t size, int* width, int* height) {
    open_reader(r, data, size);
    if (setjmp(r.failure.back)) {
        jpeg_destroy_decompress(&r.cinfo);
        return false;
    }
    jpeg_read_header(&r.cinfo, TRUE);
    *width = static_cast<int>(r.cinfo.image_width);
    *height = static_cast<int>(r.cinfo.image_height);
    jpeg_destroy_decompress(&r.cinfo);
    return true;
}

// Every row into out (width x height x 4 bytes); what follows the last row is not read.
bool read_pixels(Reader& r, const unsigned char* data, size_t size, unsigned char* out) {
    open_reader(r, data, size);
    if (setjmp(r.failure.back)) {
        jpeg_destroy_decompress(&r.cinfo);
        return false;
    }
    jpeg_read_header(&r.cinfo, TRUE);
    r.cinfo.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&r.cinfo);
    const size_t stride = size_t{r.cinfo.output_width} * 4;
    while (r.cinfo.output_scanline < r.cinfo.output_height) {
        JSAMPROW row = out + stride * r.cinfo.output_scanline;
        jpeg_read_scanlines(&r.cinfo, &row, 1);
    }
    jpeg_destroy_decompress(&r.cinfo);
    return true;
}

}  // namespace

std::optional<eng::SpriteImage> NetJpeg::decode(std::string_view bytes, int max_side,
                                                int64_t max_pixels, std::string* error) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    Reader reader{};
    int width = 0, height = 0;
    if (!read_size(reader, data, bytes.size(), &width, &height)) {
        *error = fmt::format("not a picture ({0})", reader.failure.message);
        return std::nullopt;
    }
    if (width < 1 || height < 1 || width > max_side || height > max_side ||
        static_cast<int64_t>(width) * height > max_pixels) {
        *error = fmt::format("{0}x{1} pixels is over the cap", width, height);
        return std::nullopt;
    }
    eng::SpriteImage image;
    image.width = width;
    image.height = height;
    image.rgba.resize(static_cast<size_t>(width) * height * 4);
    if (!read_pixels(reader, data, bytes.size(), image.rgba.data())) {
        *error = fmt::format("not a picture ({0})", reader.failure.message);
        return std::nullopt;
    }
    return image;
}
