// Clip decoding and loading: every accepted encoding, the path cache, and damaged files.
#include <cmath>
#include <cstring>

#include "audio_fixture.h"
#include "engine/resources/resources.h"
#include "support/test_name.h"

namespace test {
namespace {

using eng::AudioClip;
using eng::LogLevel;

// The format lists sample rate, channels, bits per sample, format tag and signal level, in that
// order. Tag 1 is integer PCM, 3 is float and 0xFFFE is the extensible header.
struct EncodingCase {
    const char* label;
    WavFormat format;
    int expected_first;  // first decoded 16-bit sample
};

// gtest finds this by argument type, so it has to stay in the namespace of EncodingCase. Failures
// then show the label instead of raw bytes.
void PrintTo(const EncodingCase& c, std::ostream* os) {
    *os << c.label;
}

class AudioClipEncodingTest : public AudioTest,
                              public ::testing::WithParamInterface<EncodingCase> {};

TEST_P(AudioClipEncodingTest, DecodesRateChannelsLengthAndSamples) {
    const EncodingCase& c = GetParam();
    auto clip = AudioClip::from_wav("tone", make_wav(4410, c.format));
    ASSERT_TRUE(clip) << c.label;
    EXPECT_EQ(clip->sample_rate(), c.format.sample_rate);
    EXPECT_EQ(clip->channels(), c.format.channels);
    // Frames count one sample per channel, while samples() holds them all: 4410 frames in stereo
    // are 8820 samples. Length follows from frames, not samples.
    EXPECT_EQ(clip->frames(), 4410);
    EXPECT_DOUBLE_EQ(clip->length(), 4410.0 / c.format.sample_rate);
    ASSERT_EQ(clip->samples().size(), static_cast<size_t>(4410 * c.format.channels));
    // Level 0.5 of full scale is 16384, and the tolerance of 1 covers rounding between bit depths.
    // Checking the last sample too would expose a wrong step width through the data.
    EXPECT_NEAR(clip->samples().front(), c.expected_first, 1);
    EXPECT_NEAR(clip->samples().back(), c.expected_first, 1);
    EXPECT_EQ(count(LogLevel::kError), 0);
}

// The 3.0 row must stop at 32767; a plain conversion to 16 bits would not fit. Labels contain
// spaces, which gtest doesn't accept in test names, so they go through test_name.
INSTANTIATE_TEST_SUITE_P(
    Encodings, AudioClipEncodingTest,
    ::testing::Values(EncodingCase{"u8 mono", {22050, 1, 8, 1, 0.5}, 16384},
                      EncodingCase{"s16 stereo", {44100, 2, 16, 1, 0.5}, 16384},
                      EncodingCase{"s16 negative", {8000, 1, 16, 1, -0.25}, -8192},
                      EncodingCase{"s24 mono", {48000, 1, 24, 1, 0.5}, 16384},
                      EncodingCase{"s32 stereo", {44100, 2, 32, 1, -0.5}, -16384},
                      EncodingCase{"float stereo", {44100, 2, 32, 3, 0.5}, 16384},
                      EncodingCase{"float over full scale clips", {8000, 1, 32, 3, 3.0}, 32767},
                      EncodingCase{"extensible s16", {11025, 2, 16, 0xFFFE, 0.5}, 16384}),
    [](const auto& info) { return test_name(info.param.label); });

TEST_F(AudioTest, LoadByResourcePathIsSharedUntilReleased) {
    const auto path = add_sound("Jump", make_wav_seconds(0.25));
    auto first = AudioClip::load(path);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name(), "Sound/Jump");
    EXPECT_DOUBLE_EQ(first->length(), 0.25);
    // A second load returns the very same clip, not an equal copy.
    EXPECT_EQ(AudioClip::load(path), first);

    eng::Resources::release_unused();
    EXPECT_TRUE(eng::Resources::is_cached<AudioClip>(path)) << "a clip still held must stay cached";
    // The test's own reference is the last one outside the cache, so it has to go before
    // release_unused can drop the clip.
    first.reset();
    eng::Resources::release_unused();
    EXPECT_FALSE(eng::Resources::is_cached<AudioClip>(path));
}

TEST_F(AudioTest, MissingOrUnsafePathGivesEmptyClipAndOneErrorLine) {
    for (const char* path : {"Sound/Nothing", "../outside", "/etc/passwd", ""}) {
        // Cleared for each path, so the count of one belongs to that path alone.
        lines_.clear();
        EXPECT_FALSE(AudioClip::load(path)) << path;
        EXPECT_EQ(count(LogLevel::kError), 1) << path;
    }
}

// A failed load must not be remembered as an empty clip, or the file added later would never be
// found.
TEST_F(AudioTest, FailedLoadIsRetriedOnceTheFileExists) {
    EXPECT_FALSE(AudioClip::load("Sound/Late"));
    add_sound("Late", make_wav_seconds(0.1));
    EXPECT_TRUE(AudioClip::load("Sound/Late"));
}

// Takes the bytes by value, so the caller's good file stays intact for the next case. The range at
// + n must lie inside the bytes, as nothing checks it.
std::vector<uint8_t> damaged(std::vector<uint8_t> bytes, size_t at, const char* with, size_t n) {
    std::memcpy(bytes.data() + at, with, n);
    return bytes;
}

// Offsets into the writer's plain 16-bit header: 12 "fmt ", 22 channels, 32 block align,
// 36 "data", 40 data size.
TEST_F(AudioTest, DamagedFilesGiveEmptyClipAndOneErrorLine) {
    const auto good = make_wav_seconds(0.1);
    const std::vector<uint8_t> empty;
    // Lengths are passed explicitly because several patches contain zero bytes, which would end a
    // C string early. The sizes near 4 GiB test the bounds check: in 32 bits, 44 + 0xFFFFFFFF
    // wraps to 43 and would look as if it fitted.
    const std::vector<std::pair<const char*, std::vector<uint8_t>>> cases = {
        {"empty file", empty},
        {"text file", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!'}},
        {"bad magic", damaged(good, 0, "RIFX", 4)},
        {"not wave", damaged(good, 8, "AVI ", 4)},
        {"half the samples", {good.begin(), good.begin() + static_cast<long>(good.size() / 2)}},
        {"no format chunk", damaged(good, 12, "junk", 4)},
        {"no data chunk", damaged(good, 36, "junk", 4)},
        {"zero channels", damaged(good, 22, "\0\0", 2)},
        {"block size mismatch", damaged(good, 32, "\x07\0", 2)},
        {"data size near 4 GiB", damaged(good, 40, "\xff\xff\xff\xff", 4)},
        {"format size near 4 GiB", damaged(good, 16, "\xf0\xff\xff\xff", 4)},
        {"compressed encoding", damaged(good, 20, "\x55\0", 2)},
    };
    for (const auto& [label, bytes] : cases) {
        lines_.clear();
        const auto path = add_sound("Broken", bytes);
        // The cases overwrite one file under the same path, so the cache is emptied to make the
        // load read the new bytes.
        eng::Resources::clear();
        EXPECT_FALSE(AudioClip::load(path)) << label;
        EXPECT_EQ(count(LogLevel::kError), 1) << label;
    }
}

// Cutting a file anywhere must never crash or yield a clip that claims samples it lacks.
TEST_F(AudioTest, EveryTruncationIsRefused) {
    const auto good = make_wav(64, {8000, 2, 16, 1, 0.5});
    // Covers lengths from no bytes to one short of the whole file, so cuts fall inside the header,
    // the chunk sizes and the samples.
    for (size_t n = 0; n < good.size(); ++n) {
        lines_.clear();
        const std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<long>(n));
        EXPECT_FALSE(AudioClip::from_wav("cut", cut)) << n << " bytes";
        EXPECT_EQ(count(LogLevel::kError), 1) << n << " bytes";
    }
    // The uncut file loads, which shows that the refusals above come from the cutting and not from
    // the format.
    EXPECT_TRUE(AudioClip::from_wav("whole", good));
}

TEST_F(AudioTest, UnknownChunksAndOddPaddingAreSkipped) {
    auto bytes = make_wav(100);
    // An odd-sized LIST chunk with its pad byte, between the format and the data.
    const std::vector<uint8_t> list = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    // Offset 36 is where the data chunk begins. The RIFF size at the start of the file is not
    // raised by these 12 bytes, and the full 100 frames must still be found.
    bytes.insert(bytes.begin() + 36, list.begin(), list.end());
    auto clip = AudioClip::from_wav("listed", bytes);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->frames(), 100);
}

}  // namespace
}  // namespace test
