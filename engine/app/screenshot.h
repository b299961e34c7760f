// Reads back the default framebuffer (the frame just drawn, before the swap) into a PNG.
#pragma once

#include <filesystem>
#include <string>

namespace eng {

bool write_screenshot(const std::filesystem::path& file, int width, int height, std::string* error);

}  // namespace eng
