/*
 * Builds small WAV files in memory, byte by byte, and checks what the parser makes of them. The
 * helpers nest: integers go into chunk bodies, bodies into padded chunks, and chunks into a RIFF
 * container, so a test can damage one layer and leave the others valid. The rejection cases
 * compare part of the error text, which shows that a file fails for the intended reason and not
 * for another.
 */
#include "resources/wav_clip.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

void put_u16(std::string& b, uint16_t v) {
    b += static_cast<char>(v & 0xff);
    b += static_cast<char>(v >> 8);
}

void put_u32(std::string& b, uint32_t v) {
    put_u16(b, static_cast<uint16_t>(v & 0xffff));
    put_u16(b, static_cast<uint16_t>(v >> 16));
}

// The size field holds the body's length without the pad byte: a 5-byte body is written as size 5
// followed by 6 bytes.
std::string chunk(const std::string& id, const std::string& body) {
    std::string c = id;
    put_u32(c, static_cast<uint32_t>(body.size()));
    c += body;
    if (body.size() % 2) c += '\0';
    return c;
}

std::string fmt_body(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits) {
    std::string b;
    put_u16(b, format);
    put_u16(b, channels);
    put_u32(b, rate);
    // The byte rate fills its place in the layout; the parser does not read it.
    put_u32(b, rate * channels * bits / 8);
    put_u16(b, static_cast<uint16_t>(channels * bits / 8));
    put_u16(b, bits);
    return b;
}

std::string pcm(const std::vector<int16_t>& samples) {
    std::string b;
    for (int16_t s : samples) put_u16(b, static_cast<uint16_t>(s));
    return b;
}

std::string riff(const std::string& chunks) {
    std::string b = "RIFF";
    // The container size counts the four bytes of "WAVE" as well as the chunks.
    put_u32(b, static_cast<uint32_t>(4 + chunks.size()));
    return b + "WAVE" + chunks;
}

// Both ends of the 16-bit range and -1 are here, so a mistake in sign or byte order shows.
const std::vector<int16_t> SAMPLES = {0, 1000, -32768, 32767, -1, 0};

TEST(WavClip, ReadsMonoPcmAndSkipsOtherChunks) {
    // An odd-sized LIST chunk before the data checks the even padding between chunks.
    const std::string bytes = riff(chunk("fmt ", fmt_body(1, 1, 44100, 16)) +
                                   chunk("LIST", "INFOx") + chunk("data", pcm(SAMPLES)));
    const WavParse r = WavClip::parse(bytes);
    ASSERT_TRUE(r.clip) << r.error;
    EXPECT_EQ(r.clip->channels, 1);
    EXPECT_EQ(r.clip->sample_rate, 44100u);
    EXPECT_EQ(r.clip->samples, SAMPLES);
    EXPECT_DOUBLE_EQ(r.clip->seconds(), 6.0 / 44100.0);
}

TEST(WavClip, StereoDurationCountsFrames) {
    const WavParse r =
        WavClip::parse(riff(chunk("fmt ", fmt_body(1, 2, 100, 16)) + chunk("data", pcm(SAMPLES))));
    ASSERT_TRUE(r.clip) << r.error;
    // Six samples in two channels are three frames, at 100 frames per second.
    EXPECT_DOUBLE_EQ(r.clip->seconds(), 0.03);
}

struct BadCase {
    const char* what;
    std::string bytes;
    const char* error;
};

TEST(WavClip, RejectsDamagedOrUnsupportedFiles) {
    const std::string fmt = chunk("fmt ", fmt_body(1, 1, 44100, 16));
    const std::string data = chunk("data", pcm(SAMPLES));
    std::string truncated = riff(fmt + data);
    // Leaves 9 of the 12 data bytes while the chunk header still says 12.
    truncated.resize(truncated.size() - 3);
    std::string odd_data = "data";
    // Written by hand with its pad byte, so the chunk itself is well formed and only the 3 bytes,
    // one and a half samples, are wrong.
    put_u32(odd_data, 3);
    odd_data += std::string("abc\0", 4);
    const BadCase cases[] = {
        {"empty", "", "not a RIFF/WAVE file"},
        {"other container", "RIFF\x04\0\0\0AVI ", "not a RIFF/WAVE file"},
        {"truncated data", truncated, "runs past the end"},
        {"float samples", riff(chunk("fmt ", fmt_body(3, 1, 44100, 32)) + data), "not PCM"},
        {"8-bit samples", riff(chunk("fmt ", fmt_body(1, 1, 44100, 8)) + data), "not 16-bit"},
        {"short fmt", riff(chunk("fmt ", "\x01\0\x01\0") + data), "fmt chunk too short"},
        {"data first", riff(data + fmt), "data chunk before the fmt chunk"},
        {"no data", riff(fmt), "no data chunk"},
        {"half a sample", riff(fmt + odd_data), "data ends inside a frame"},
        {"zero rate", riff(chunk("fmt ", fmt_body(1, 1, 0, 16)) + data), "no sample rate"},
    };
    for (const auto& c : cases) {
        const WavParse r = WavClip::parse(c.bytes);
        EXPECT_FALSE(r.clip) << c.what;
        EXPECT_NE(r.error.find(c.error), std::string::npos) << c.what << ": " << r.error;
    }
}

TEST(WavClip, LoadNamesTheFileItCannotRead) {
    const WavParse r = WavClip::load("/nonexistent/Sound/Missing.wav");
    EXPECT_FALSE(r.clip);
    EXPECT_NE(r.error.find("Missing.wav"), std::string::npos) << r.error;
}

}  // namespace
