/*
 * Checks NrbfStringFile, which wraps one text in the binary container .NET uses for a serialized
 * string and unwraps it again. HEAD holds the 22 fixed bytes before the length prefix; the tests
 * build expected files from it, or spoil an encoded file, and compare them with what encode and
 * decode give. A refused file must yield no value and, where the caller passes a string for it, an
 * error text.
 */
#include "data/nrbf_string_file.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Takes ints so that values above 127 can be listed without a narrowing error. Zero bytes are
// kept, where a plain C string would end.
std::string bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s.push_back(static_cast<char>(v));
    return s;
}

// Header (root 1, no headers, version 1.0), string record id 1: what .NET writes for a string.
const std::string HEAD =
    bytes({0x00, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0, 0x06, 1, 0, 0, 0});

}  // namespace

TEST(NrbfStringFile, EncodesThePlayerRecordByteForByte) {
    const std::string text = "0,0,0,0,0,0,0,0";
    EXPECT_EQ(NrbfStringFile::encode(text), HEAD + bytes({15}) + text + bytes({0x0B}));
}

// Each prefix byte carries seven bits, lowest first, with the top bit set while more follow: 200
// is 72 + 1 * 128, which gives 0x48 | 0x80 = 0xC8 and then 0x01.
TEST(NrbfStringFile, LengthPrefixGrowsBySevenBits) {
    const struct {
        size_t length;
        std::string prefix;
    } cases[] = {
        {0, bytes({0x00})},           {127, bytes({0x7F})},
        {128, bytes({0x80, 0x01})},   {200, bytes({0xC8, 0x01})},
        {16383, bytes({0xFF, 0x7F})}, {16384, bytes({0x80, 0x80, 0x01})},
    };
    for (const auto& c : cases) {
        const std::string text(c.length, 'x');
        const std::string file = NrbfStringFile::encode(text);
        EXPECT_EQ(file.substr(HEAD.size(), c.prefix.size()), c.prefix) << c.length;
        EXPECT_EQ(file.size(), HEAD.size() + c.prefix.size() + c.length + 1);
        std::string error;
        EXPECT_EQ(NrbfStringFile::decode(file, &error), text) << error;
    }
}

TEST(NrbfStringFile, DecodesUtf8TextUnchanged) {
    const std::string text = "0,0,0,0,0,23,1,Skin|1|1,0,0 \xED\x95\x9C";  // with a Hangul syllable
    EXPECT_EQ(NrbfStringFile::decode(NrbfStringFile::encode(text), nullptr), text);
}

TEST(NrbfStringFile, EveryTruncationIsAnError) {
    const std::string file = NrbfStringFile::encode(std::string(200, '7'));
    // The file is 22 + 2 + 200 + 1 = 225 bytes, so the cuts fall in the header, between the two
    // prefix bytes, in the text and just before the end byte.
    for (size_t n = 0; n < file.size(); ++n) {
        std::string error;
        EXPECT_FALSE(NrbfStringFile::decode(file.substr(0, n), &error).has_value()) << n;
        EXPECT_FALSE(error.empty()) << n;
    }
}

TEST(NrbfStringFile, RejectsMalformedContainers) {
    const std::string good = NrbfStringFile::encode("abc");
    // Offsets in the encoded "abc": 0 to 21 are HEAD, 22 is the length 3, 23 to 25 the text and 26
    // the end byte.
    const auto with = [&](size_t at, int value) {
        std::string f = good;
        f[at] = static_cast<char>(value);
        return f;
    };
    const struct {
        const char* what;
        std::string file;
    } cases[] = {
        {"header record type", with(0, 0x01)},
        {"major version", with(9, 2)},
        {"root record not a string", with(17, 0x05)},
        {"string id differs from root id", with(18, 2)},
        {"length past the end", with(22, 0x7F)},
        {"missing message end", with(26, 0x00)},
        {"data after message end", good + "x"},
        {"length prefix over five bytes", HEAD + bytes({0x80, 0x80, 0x80, 0x80, 0x80, 0x01})},
        {"length prefix above 2^31-1", HEAD + bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x0F})},
        {"huge length in a small file", HEAD + bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x07}) + "ab"},
        {"invalid UTF-8", HEAD + bytes({2, 0xC3, 0x28, 0x0B})},
        {"overlong UTF-8", HEAD + bytes({2, 0xC0, 0xAF, 0x0B})},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(NrbfStringFile::decode(c.file, &error).has_value()) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST(NrbfStringFile, AcceptsAnotherWritersRootId) {
    // Root and string ids only have to agree.
    std::string file = NrbfStringFile::encode("5,0,0,0,0,0,0,0");
    // Offsets 1 and 18 hold the low bytes of the root id and the string id.
    file[1] = 7;
    file[18] = 7;
    EXPECT_EQ(NrbfStringFile::decode(file, nullptr), "5,0,0,0,0,0,0,0");
}
