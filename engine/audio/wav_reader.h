// RIFF/WAVE decoding into interleaved signed 16-bit PCM. Damaged input yields an error text,
// never a crash: every size field is checked against the bytes actually present.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace eng {

struct PcmSound {
    int sample_rate = 0;           // frames per second
    int channels = 0;              // interleaved channels per frame
    std::vector<int16_t> samples;  // frames * channels values
};

struct WavResult {
    bool ok = false;
    PcmSound sound;
    std::string error;  // why the data was refused, when !ok
};

class WavReader {
public:
    // PCM 8/16/24/32-bit, IEEE float 32-bit, plain or extensible headers.
    static WavResult read(std::span<const uint8_t> bytes);
};

}  // namespace eng
