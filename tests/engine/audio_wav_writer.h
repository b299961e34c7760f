// Tiny WAV writer for the audio tests: a steady tone of known sample values in any of the
// encodings the reader accepts, plus helpers to damage the result.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace test {

struct WavFormat {
    int sample_rate = 8000;  // frames per second
    int channels = 1;
    int bits = 16;
    uint16_t format = 1;  // 1 PCM, 3 float, 0xFFFE extensible PCM
    double level = 0.5;   // every sample, as a fraction of full scale
};

inline void put_u16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

inline void put_u32(std::vector<uint8_t>& out, uint32_t v) {
    put_u16(out, v & 0xFFFF);
    put_u16(out, v >> 16);
}

inline void put_tag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

inline void put_sample(std::vector<uint8_t>& out, const WavFormat& s) {
    if (s.format == 3) {
        const float f = static_cast<float>(s.level);
        uint32_t raw = 0;
        std::memcpy(&raw, &f, sizeof raw);
        put_u32(out, raw);
        return;
    }
    const double full = std::ldexp(1.0, s.bits - 1) - 1.0;
    const auto v = static_cast<int64_t>(std::llround(s.level * full));
    if (s.bits == 8) {
        out.push_back(static_cast<uint8_t>(v + 128));
        return;
    }
    for (int b = 0; b < s.bits / 8; ++b) out.push_back(static_cast<uint8_t>(v >> (8 * b)));
}

inline std::vector<uint8_t> make_wav(int64_t frames, const WavFormat& s = {}) {
    const uint32_t block = static_cast<uint32_t>(s.channels * s.bits / 8);
    const uint32_t data_size = static_cast<uint32_t>(frames) * block;
    const bool extensible = s.format == 0xFFFE;
    const uint32_t fmt_size = extensible ? 40 : 16;
    std::vector<uint8_t> out;
    put_tag(out, "RIFF");
    put_u32(out, 4 + 8 + fmt_size + 8 + data_size);
    put_tag(out, "WAVE");
    put_tag(out, "fmt ");
    put_u32(out, fmt_size);
    put_u16(out, s.format);
    put_u16(out, static_cast<uint32_t>(s.channels));
    put_u32(out, static_cast<uint32_t>(s.sample_rate));
    put_u32(out, static_cast<uint32_t>(s.sample_rate) * block);
    put_u16(out, block);
    put_u16(out, static_cast<uint32_t>(s.bits));
    if (extensible) {
        put_u16(out, 22);                             // extension size
        put_u16(out, static_cast<uint32_t>(s.bits));  // valid bits
        put_u32(out, 0);                              // channel mask
        put_u16(out, 1);                              // sub-format: PCM, then the GUID tail
        for (int i = 0; i < 14; ++i) out.push_back(0);
    }
    put_tag(out, "data");
    put_u32(out, data_size);
    for (int64_t f = 0; f < frames * s.channels; ++f) put_sample(out, s);
    return out;
}

// A WAV of `seconds` at the format's rate.
inline std::vector<uint8_t> make_wav_seconds(double seconds, const WavFormat& s = {}) {
    return make_wav(std::llround(seconds * s.sample_rate), s);
}

inline void write_file(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

}  // namespace test
