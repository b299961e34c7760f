/*
 * Turns the bytes of a RIFF/WAVE file into 16-bit samples, or into a text that says why it cannot.
 * Loading reads the whole file and hands it to the parser, which walks the chunks in file order.
 * The format has to come before the data, because the channel count decides whether the data holds
 * whole frames. The walk returns at the first data chunk, so whatever follows it is not looked at.
 */
#include "resources/wav_clip.h"

#include <fstream>
#include <sstream>

namespace {

constexpr uint16_t PCM_FORMAT = 1;
constexpr size_t CHUNK_HEADER = 8;  // bytes: id and size

// Little-endian. Each byte passes through uint8_t first, since a negative char would spread its
// sign over the higher bits. The caller makes sure that at + 3 lies inside the view.
uint32_t read_u32(std::string_view b, size_t at) {
    return static_cast<uint32_t>(static_cast<uint8_t>(b[at])) |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}

uint16_t read_u16(std::string_view b, size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1])
                                                                   << 8);
}

WavParse fail(std::string why) {
    return WavParse{std::nullopt, std::move(why)};
}

// Reads the "fmt " chunk into clip; returns an error text, empty when the format is usable.
std::string read_format(std::string_view body, WavClip& clip) {
    if (body.size() < 16) return "fmt chunk too short";
    const uint16_t format = read_u16(body, 0);
    if (format != PCM_FORMAT) return "not PCM (format " + std::to_string(format) + ")";
    clip.channels = read_u16(body, 2);
    clip.sample_rate = read_u32(body, 4);
    const uint16_t block_align = read_u16(body, 12);
    clip.bits = read_u16(body, 14);
    if (clip.bits != 16) return "not 16-bit (" + std::to_string(clip.bits) + " bits)";
    if (clip.channels == 0 || clip.sample_rate == 0) return "no channels or no sample rate";
    // A frame is one 2-byte sample per channel, so stereo needs a block align of 4.
    if (block_align != clip.channels * 2) return "block align does not match the channels";
    return {};
}

std::vector<int16_t> read_samples(std::string_view body) {
    std::vector<int16_t> samples(body.size() / 2);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>(read_u16(body, 2 * i));
    return samples;
}

}  // namespace

double WavClip::seconds() const {
    if (channels == 0 || sample_rate == 0) return 0.0;
    // Samples are interleaved: 6 of them in stereo at 100 Hz make 3 frames, or 0.03 s.
    return static_cast<double>(samples.size()) / channels / sample_rate;
}

WavParse WavClip::parse(std::string_view bytes) {
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE")
        return fail("not a RIFF/WAVE file");
    WavClip clip;
    bool have_format = false;
    size_t at = 12;
    while (at + CHUNK_HEADER <= bytes.size()) {
        const std::string_view id = bytes.substr(at, 4);
        const uint32_t size = read_u32(bytes, at + 4);
        // The loop condition guarantees room for the header, so the subtraction cannot wrap.
        if (size > bytes.size() - at - CHUNK_HEADER)
            return fail("chunk '" + std::string(id) + "' runs past the end of the file");
        const std::string_view body = bytes.substr(at + CHUNK_HEADER, size);
        if (id == "fmt ") {
            if (std::string why = read_format(body, clip); !why.empty()) return fail(why);
            have_format = true;
        } else if (id == "data") {
            if (!have_format) return fail("data chunk before the fmt chunk");
            // Zero channels were refused with the format, so the divisor is at least 2.
            if (size % (2u * clip.channels) != 0) return fail("data ends inside a frame");
            clip.samples = read_samples(body);
            return WavParse{std::move(clip), {}};
        }
        // Chunks are padded to an even length.
        at += CHUNK_HEADER + size + (size & 1u);
    }
    return fail(have_format ? "no data chunk" : "no fmt chunk");
}

WavParse WavClip::load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return fail("cannot open " + file.string());
    std::ostringstream bytes;
    bytes << in.rdbuf();
    WavParse result = parse(bytes.str());
    // The parser sees only bytes, so the file's name is put in front of its reason here.
    if (!result.clip) result.error = file.string() + ": " + result.error;
    return result;
}
