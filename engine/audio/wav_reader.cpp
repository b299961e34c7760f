/*
 * Walks the chunks of a RIFF/WAVE buffer, remembers the format and the sample data, and converts
 * the samples once the walk is over, so the two chunks may come in either order. Unknown chunks
 * are skipped, and a repeated one replaces the earlier. The format is fully validated before
 * conversion, which relies on that for its divisions and offsets. The first problem found ends the
 * read with its error text and no sound.
 */
#include "engine/audio/wav_reader.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string_view>

namespace eng {
namespace {

constexpr uint16_t FORMAT_PCM = 1;
constexpr uint16_t FORMAT_FLOAT = 3;
constexpr uint16_t FORMAT_EXTENSIBLE = 0xFFFE;
constexpr int MAX_CHANNELS = 8;
constexpr int MAX_SAMPLE_RATE = 384000;  // frames per second

struct Format {
    uint16_t tag = 0;
    int channels = 0;
    int sample_rate = 0;
    int block_align = 0;
    int bits = 0;
};

// Little-endian and unchecked: the caller must have made sure that both bytes exist. read_u32 and
// tag_is expect the same of their four.
uint16_t read_u16(std::span<const uint8_t> b, size_t at) {
    return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}

uint32_t read_u32(std::span<const uint8_t> b, size_t at) {
    return static_cast<uint32_t>(b[at]) | (static_cast<uint32_t>(b[at + 1]) << 8) |
           (static_cast<uint32_t>(b[at + 2]) << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

bool tag_is(std::span<const uint8_t> b, size_t at, std::string_view tag) {
    return std::memcmp(b.data() + at, tag.data(), 4) == 0;
}

WavResult wav_failure(std::string error) {
    WavResult r;
    r.error = std::move(error);
    return r;
}

std::optional<std::string> parse_format(std::span<const uint8_t> chunk, Format& f) {
    if (chunk.size() < 16) return "format chunk too short";
    f.tag = read_u16(chunk, 0);
    f.channels = read_u16(chunk, 2);
    // Capped so that a rate of 2^31 or more does not turn negative; the limit check below then
    // refuses it.
    f.sample_rate = static_cast<int>(std::min<uint32_t>(read_u32(chunk, 4), INT32_MAX));
    f.block_align = read_u16(chunk, 12);
    f.bits = read_u16(chunk, 14);
    if (f.tag == FORMAT_EXTENSIBLE) {
        // The sub-format GUID starts with the plain format tag.
        if (chunk.size() < 26) return "extensible format chunk too short";
        f.tag = read_u16(chunk, 24);
    }
    if (f.tag != FORMAT_PCM && f.tag != FORMAT_FLOAT) {
        return "unsupported encoding " + std::to_string(f.tag);
    }
    if (f.channels < 1 || f.channels > MAX_CHANNELS) {
        return "bad channel count " + std::to_string(f.channels);
    }
    if (f.sample_rate < 1 || f.sample_rate > MAX_SAMPLE_RATE) {
        return "bad sample rate " + std::to_string(f.sample_rate);
    }
    const bool pcm_bits = f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32;
    if ((f.tag == FORMAT_PCM && !pcm_bits) || (f.tag == FORMAT_FLOAT && f.bits != 32)) {
        return "unsupported sample size " + std::to_string(f.bits);
    }
    // For 16-bit stereo this is 2 * 16 / 8 = 4. The match keeps block_align above zero and makes
    // convert()'s sample offsets stay inside whole frames.
    if (f.block_align != f.channels * f.bits / 8) {
        return "block size does not match the format";
    }
    return std::nullopt;
}

int16_t to_s16(const uint8_t* p, const Format& f) {
    if (f.tag == FORMAT_FLOAT) {
        float v = 0.0f;
        const uint32_t raw = static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                             (static_cast<uint32_t>(p[2]) << 16) |
                             (static_cast<uint32_t>(p[3]) << 24);
        std::memcpy(&v, &raw, sizeof v);
        // NaN would pass through the clamp, so it becomes silence first, as does infinity.
        if (!std::isfinite(v)) v = 0.0f;
        return static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
    }
    switch (f.bits) {
        case 8:
            // 8-bit samples are unsigned around 128: 0 becomes -32768, 128 becomes 0 and 255
            // becomes 32512.
            return static_cast<int16_t>((static_cast<int>(p[0]) - 128) * 256);
        case 16:
            return static_cast<int16_t>(p[0] | (p[1] << 8));
        case 24:
            return static_cast<int16_t>(p[1] | (p[2] << 8));  // top 16 of 24 bits
        default:
            return static_cast<int16_t>(p[2] | (p[3] << 8));  // top 16 of 32 bits
    }
}

std::vector<int16_t> convert(std::span<const uint8_t> data, const Format& f) {
    const size_t bytes_per_sample = static_cast<size_t>(f.bits / 8);
    // A partial last frame is dropped: 10 bytes at 4 per frame give 2 frames.
    const size_t frames = data.size() / static_cast<size_t>(f.block_align);
    std::vector<int16_t> out(frames * static_cast<size_t>(f.channels));
    for (size_t i = 0; i < out.size(); ++i) out[i] = to_s16(data.data() + i * bytes_per_sample, f);
    return out;
}

}  // namespace

WavResult WavReader::read(std::span<const uint8_t> bytes) {
    // The 12 bytes are the RIFF tag, a size and the WAVE tag. That size is not used; the buffer's
    // own length sets the limit.
    if (bytes.size() < 12 || !tag_is(bytes, 0, "RIFF") || !tag_is(bytes, 8, "WAVE")) {
        return wav_failure("not a RIFF/WAVE file");
    }
    std::optional<Format> format;
    std::optional<std::span<const uint8_t>> data;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const uint32_t size = read_u32(bytes, at + 4);
        const size_t body = at + 8;
        // Compared with what remains instead of adding size to body, so a huge size cannot
        // overflow. The loop condition keeps the subtraction from going below zero.
        if (size > bytes.size() - body) {
            return wav_failure(tag_is(bytes, at, "data") ? "sample data truncated"
                                                         : "chunk truncated");
        }
        const auto chunk = bytes.subspan(body, size);
        if (tag_is(bytes, at, "fmt ")) {
            Format f;
            if (auto error = parse_format(chunk, f)) return wav_failure(*error);
            format = f;
        } else if (tag_is(bytes, at, "data")) {
            data = chunk;
        }
        // A chunk of 5 bytes advances by 6. If the final pad byte is absent, at lands past the end
        // and the loop stops.
        at = body + size + (size & 1u);  // chunks are padded to even sizes
    }
    if (!format) return wav_failure("no format chunk");
    // An empty data chunk passes and gives a successful result with no samples.
    if (!data) return wav_failure("no sample data");

    WavResult r;
    r.ok = true;
    r.sound.sample_rate = format->sample_rate;
    r.sound.channels = format->channels;
    r.sound.samples = convert(*data, *format);
    return r;
}

}  // namespace eng
