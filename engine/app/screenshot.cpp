#include "engine/app/screenshot.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <vector>

namespace eng {

bool write_screenshot(const std::filesystem::path& file, int width, int height,
                      std::string* error) {
    constexpr int CHANNELS = 4;
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * CHANNELS);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    if (glGetError() != GL_NO_ERROR) {
        if (error) *error = "reading the framebuffer failed";
        return false;
    }
    // GL rows run bottom-up, PNG rows top-down.
    stbi_flip_vertically_on_write(1);
    const int ok =
        stbi_write_png(file.c_str(), width, height, CHANNELS, pixels.data(), width * CHANNELS);
    stbi_flip_vertically_on_write(0);
    if (!ok) {
        if (error) *error = "cannot write " + file.string();
        return false;
    }
    return true;
}

}  // namespace eng
