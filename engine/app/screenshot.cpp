/*
 * Copies the back buffer into memory, encodes it as a PNG and writes the file, with a reason in
 * *error when a step fails. The GL context must be current.
 */
#include "engine/app/screenshot.h"

#include <epoxy/gl.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <vector>

#include "engine/render/png_encode.h"

namespace eng {
namespace {

bool write_checked(const std::filesystem::path& file, const std::string& bytes,
                   std::string* error) {
    // Cleared so that a failure here is not explained with the error of some earlier call.
    errno = 0;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    // Each step runs only while the stream is good, so the one test at the end covers opening,
    // writing, flushing and closing.
    if (out) out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (out) out.flush();
    if (out) out.close();
    if (out) return true;
    if (error) {
        *error = "cannot write " + file.string() +
                 (errno ? ": " + std::string(std::strerror(errno)) : "");
    }
    return false;
}

}  // namespace

bool write_screenshot(const std::filesystem::path& file, int width, int height,
                      std::string* error) {
    constexpr int CHANNELS = 4;
    // The cast makes the product a size_t; 1920x1080 takes 8,294,400 bytes.
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * CHANNELS);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    if (glGetError() != GL_NO_ERROR) {
        if (error) *error = "reading the framebuffer failed";
        return false;
    }
    // GL rows run bottom-up, PNG rows top-down. stb ignores write errors, so the PNG is made
    // in memory and written here, checked.
    const auto png = encode_png(pixels.data(), width, height, true);
    if (!png) {
        if (error) *error = "the PNG could not be encoded";
        return false;
    }
    return write_checked(file, *png, error);
}

}  // namespace eng
