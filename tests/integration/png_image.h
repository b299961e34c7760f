// Screenshots read back for checks: an RGB image from a PNG and the measures the window tests
// use to tell a drawn frame from a blank one.
#pragma once

#include <stb_image.h>

#include <cstddef>
#include <filesystem>
#include <vector>

struct Rgb {
    int r, g, b;
};

struct PngImage {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;  // rows top-down

    Rgb at(int x, int y) const {
        const unsigned char* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
        return {p[0], p[1], p[2]};
    }
};

// Empty (0x0) when the file is missing or not an image.
inline PngImage load_png(const std::filesystem::path& file) {
    PngImage img;
    int channels = 0;
    unsigned char* data = stbi_load(file.c_str(), &img.width, &img.height, &channels, 3);
    if (!data) return img;
    img.rgb.assign(data, data + static_cast<size_t>(img.width) * img.height * 3);
    stbi_image_free(data);
    return img;
}

inline double luminance_variance(const PngImage& img) {
    double sum = 0, sum_sq = 0;
    const size_t n = img.rgb.size() / 3;
    for (size_t i = 0; i < n; ++i) {
        const double l =
            0.3 * img.rgb[i * 3] + 0.59 * img.rgb[i * 3 + 1] + 0.11 * img.rgb[i * 3 + 2];
        sum += l;
        sum_sq += l * l;
    }
    const double mean = sum / static_cast<double>(n);
    return sum_sq / static_cast<double>(n) - mean * mean;
}
