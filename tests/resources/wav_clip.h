// A 16-bit PCM WAV file read into memory, for checking the packaged sound clips.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct WavParse;

struct WavClip {
    uint16_t channels = 0;
    uint32_t sample_rate = 0;      // frames per second
    uint16_t bits = 0;             // per sample
    std::vector<int16_t> samples;  // interleaved when there is more than one channel

    double seconds() const;

    // Accepts RIFF/WAVE with a PCM "fmt " chunk and 16-bit samples; other chunks are skipped.
    static WavParse parse(std::string_view bytes);
    static WavParse load(const std::filesystem::path& file);
};

// Either a clip or the reason the bytes are not one.
struct WavParse {
    std::optional<WavClip> clip;
    std::string error;
};
