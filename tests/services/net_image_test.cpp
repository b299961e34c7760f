// Downloaded pictures: the caps hold before decoding, and an empty PNG data chunk (which the
// decoder mishandles) is left out without changing the picture.
#include "services/net_image.h"
#include "services/net_jpeg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/png_encode.h"
#include "platform/temp_folder.h"
#include "support/hostile_pictures.h"

namespace {

// Builds an RGBA picture whose bytes follow a pattern that repeats after 251 steps, so shifted or
// lost pixels change the result. A failed encode yields an empty string, which decode refuses, so
// the failure shows up in the calling test.
std::string png_of(int width, int height) {
    // The cast comes first so that the product is computed in size_t rather than int.
    std::vector<unsigned char> rgba(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<unsigned char>(i * 13 % 251);
    return eng::encode_png(rgba.data(), width, height).value_or("");
}

// Signature and IHDR chunk.
constexpr size_t AFTER_HEADER = 8 + 12 + 13;
// A PNG chunk is a 4-byte length, a 4-byte type, the data and a 4-byte checksum, so one without
// data takes 12 bytes. The length must be passed explicitly: the text starts with zero bytes, and
// a plain literal would end at the first.
const std::string EMPTY_IDAT("\0\0\0\0IDAT\x35\xaf\x06\x1e", 12);

}  // namespace

TEST(NetImage, AnEmptyDataChunkBeforeThePixelsLeavesThePictureAsItIs) {
    const std::string plain = png_of(3, 2);
    std::string padded = plain;
    // The insertion point is byte 33, just after the header chunk, which PNG requires to come
    // first. Two empty chunks in a row check that more than one is left out.
    padded.insert(AFTER_HEADER, EMPTY_IDAT + EMPTY_IDAT);
    std::string error;
    const auto a = NetImage::decode(plain, &error);
    ASSERT_TRUE(a) << error;
    // The padded file must decode to the same pixels as the plain one. Comparing with a decoded
    // picture rather than the source bytes keeps the encoder out of the question.
    const auto b = NetImage::decode(padded, &error);
    ASSERT_TRUE(b) << error;
    EXPECT_EQ(b->width, 3);
    EXPECT_EQ(b->height, 2);
    EXPECT_EQ(b->rgba, a->rgba);
}

TEST(NetImage, AnEmptyDataChunkFollowedByJunkIsRefused) {
    // Found by net_image_fuzz: the decoder copied the empty chunk into a null buffer.
    const unsigned char found[] = {
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48,
        0x44, 0x52, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00,
        0x00, 0x3c, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x49, 0x44, 0x41, 0x54, 0x78,
        0x9c, 0x63, 0x60, 0x60, 0x64, 0xfa, 0x66, 0x61, 0x00, 0x00, 0x00, 0x51, 0xe4, 0xe2,
        0x66, 0x40, 0xe6, 0x00, 0x00, 0x05, 0xb0, 0x85, 0xc5, 0x00, 0x18, 0xf9, 0x26, 0x00,
        0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0xc2, 0x60, 0x82};
    std::string error;
    // The array holds zero bytes, so the string is built from pointer and size. Without the size
    // it would stop at the first zero and test a much shorter input.
    EXPECT_FALSE(
        NetImage::decode(std::string(reinterpret_cast<const char*>(found), sizeof found), &error));
    EXPECT_FALSE(error.empty());
}

TEST(NetImage, AChunkLongerThanTheAnswerIsRefusedBeforeDecoding) {
    // Found by net_image_fuzz: the decoder grew its buffer to 2 GiB for this 81-byte answer.
    const unsigned char found[] = {
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48,
        0x44, 0x52, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00,
        0x00, 0x66, 0x74, 0x9d, 0x1a, 0x00, 0x00, 0x00, 0x18, 0x49, 0x44, 0x41, 0x54, 0x78,
        0x9c, 0x63, 0x60, 0x60, 0x90, 0xb1, 0xe6, 0x2c, 0xff, 0x7f, 0x00, 0x0d, 0x51, 0x0a,
        0x0d, 0x47, 0x00, 0x49, 0xaa, 0x00, 0x00, 0x00, 0x0b, 0x49, 0x52, 0x44, 0x41, 0x54,
        0x78, 0x9c, 0x02, 0x49, 0x44, 0x41, 0x54, 0xae, 0x42, 0x60, 0x82};
    std::string error;
    EXPECT_FALSE(
        NetImage::decode(std::string(reinterpret_cast<const char*>(found), sizeof found), &error));
    // The wording is checked because a refusal alone would not show which step made it. This
    // message belongs to the check of chunk lengths against the size of the answer.
    EXPECT_NE(error.find("runs past the end"), std::string::npos) << error;
    // Found by net_image_fuzz: an empty data chunk without its checksum, last.
    std::string cut = png_of(3, 2).substr(0, AFTER_HEADER) + EMPTY_IDAT;
    // 33 header bytes and 12 chunk bytes, less one, leave 44. The chunk declares no data, yet its
    // checksum has only 3 of 4 bytes, so the length check has to count the checksum too.
    cut.resize(cut.size() - 1);
    EXPECT_FALSE(NetImage::decode(cut, &error));
    EXPECT_NE(error.find("runs past the end"), std::string::npos) << error;
    const std::string whole = png_of(8, 8);
    // The closing chunk takes 12 bytes, so cutting 20 also removes the last 8 of the chunk before
    // it, whose declared length then reaches beyond the text.
    EXPECT_FALSE(NetImage::decode(whole.substr(0, whole.size() - 20), &error));
    EXPECT_NE(error.find("runs past the end"), std::string::npos) << error;
}

TEST(NetImage, OnlyPngAndJpegAreRead) {
    // Found by net_image_fuzz: the decoder's PNM reader overflowed an int on this width.
    std::string error;
    EXPECT_FALSE(NetImage::decode("P555555555556", &error));
    EXPECT_NE(error.find("not a PNG or JPEG"), std::string::npos) << error;
    // This one is a complete 2x2 greyscale picture, so it is refused for its format and not for
    // damage.
    EXPECT_FALSE(NetImage::decode("P5 2 2 255\n\x01\x02\x03\x04", &error));
    EXPECT_FALSE(NetImage::decode("BM not really", &error));
    EXPECT_NE(error.find("not a PNG or JPEG"), std::string::npos) << error;
}

TEST(NetImage, AJpegHuffmanTableOfMoreThan256CodesIsRefused) {
    // Found by net_image_fuzz: the decoder wrote past the table's 257 entries.
    const unsigned char found[] = {0xff, 0xd8, 0xff, 0xfe, 0x00, 0x08, 0x00, 0x01, 0x00, 0x00,
                                   0x00, 0x00, 0x00, 0x7a, 0x00, 0xff, 0xff, 0xff, 0xc4, 0x00,
                                   0xf5, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xff, 0xff,
                                   0x33, 0x33, 0x33, 0x33, 0x33, 0x33, 0x33, 0x33, 0xff, 0xff,
                                   0xff, 0xfe, 0x9d, 0x00, 0xff, 0xc4, 0x00};
    std::string error;
    EXPECT_FALSE(
        NetImage::decode(std::string(reinterpret_cast<const char*>(found), sizeof found), &error));
    // The refusal has to come with this message, from a check made ahead of the decoder, since the
    // decoder itself would write out of bounds on such a table.
    EXPECT_NE(error.find("not a picture"), std::string::npos) << error;
    // The same, with the table cut off by the end of the answer.
    const std::string cut = std::string(reinterpret_cast<const char*>(found), 22) +
                            std::string(8, '\0') + "\x04I\xff\xff\x9a\xc4";
    // The input is 36 bytes: 22 from the array, 8 zeros and 6 more. The zeros come from a counted
    // string because a literal would end at the first of them.
    EXPECT_FALSE(NetImage::decode(cut, &error));
    EXPECT_NE(error.find("not a picture"), std::string::npos) << error;
}

TEST(NetImage, TheCapsHoldBeforeDecoding) {
    std::string error;
    // One pixel too wide but only one high, so the file and its pixel count stay small and it is
    // the side limit that refuses it.
    EXPECT_FALSE(NetImage::decode(png_of(NetImage::MAX_SIDE + 1, 1), &error));
    EXPECT_NE(error.find("over the cap"), std::string::npos) << error;
    EXPECT_FALSE(NetImage::decode("", &error));
    // One byte over the size limit. The content is no picture either, so this line shows the
    // refusal but not which check made it.
    EXPECT_FALSE(NetImage::decode(std::string(NetImage::MAX_BYTES + 1, 'x'), &error));
    // A small picture still passes, so the refusals above do not come from a decode that turns
    // everything away.
    EXPECT_TRUE(NetImage::decode(png_of(4, 4), &error)) << error;
}

// Each case declares 64x64 pixels and varies how much data its compressed stream really holds.
// Only the exact amount is read: one byte more, megabytes more and half the rows are all refused,
// and the interlaced layout must not get round the limit.
TEST(NetImage, PixelDataInflatingPastTheDeclaredSizeIsRefused) {
    struct Case {
        const char* name;
        std::string png;
        bool read;
    };
    const std::string rows(hostile::PNG_64_ROWS, '\0');
    const Case cases[] = {
        {"exact", hostile::png_bomb(0), true},
        {"one_byte_more", hostile::png_bomb(1), false},
        {"bomb", hostile::png_bomb(4u << 20), false},
        {"interlaced_bomb", hostile::png_of_raw(64, 64, true, std::string(6u << 20, '\0')), false},
        {"cut_short", hostile::png_of_raw(64, 64, false, rows.substr(0, rows.size() / 2)), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        const auto image = NetImage::decode(c.png, &error);
        // The decoder's error is printed on a mismatch, which tells why a case expected to be read
        // was refused.
        EXPECT_EQ(image.has_value(), c.read) << error;
        if (image) {
            EXPECT_EQ(image->width, 64);
        }
    }
    std::string error;
    EXPECT_FALSE(NetImage::decode(hostile::png_bomb(4u << 20), &error));
    // The figure is 64 rows of one filter byte and 64 x 4 colour bytes: 64 x 257 = 16448. A change
    // to the picture size in the helper changes this text as well.
    EXPECT_NE(error.find("inflates past the 16448 bytes"), std::string::npos) << error;
}

// A JPEG may send its scan many times over, so a small file can cost a great deal of decoding. The
// limit is tried at its edge: MAX_SCANS is still read and one more is refused.
TEST(NetImage, AJpegRepeatingItsScanWithoutEndIsRefused) {
    std::string error;
    const auto plain = NetImage::decode(hostile::jpeg_repeating_scan(1), &error);
    ASSERT_TRUE(plain) << error;
    EXPECT_EQ(plain->width, 16);
    // 16 x 16 pixels of 4 bytes are 1024 bytes; the JPEG comes out as RGBA like a PNG does.
    EXPECT_EQ(plain->rgba.size(), 16u * 16 * 4);
    EXPECT_TRUE(NetImage::decode(hostile::jpeg_repeating_scan(NetJpeg::MAX_SCANS), &error))
        << error;
    EXPECT_FALSE(NetImage::decode(hostile::jpeg_repeating_scan(NetJpeg::MAX_SCANS + 1), &error));
    // The number is written out in the message, so this line must change together with MAX_SCANS.
    EXPECT_NE(error.find("more than 64 JPEG scans"), std::string::npos) << error;
    EXPECT_FALSE(NetImage::decode(hostile::jpeg_repeating_scan(87000), &error));
}

TEST(NetImage, DamagedJpegCodedDataIsReadOrRefusedCleanly) {
    // Found by net_image_fuzz: the other decoder shifted a 32-bit value by 32 on this picture.
    const std::string found =
        TempFolder::read(SKIFFRUN_TEST_DIR "/../fuzz/corpus/net_image/jpeg_damaged_coded_data");
    // Without this check an empty read would pass the test unnoticed, since decode refuses empty
    // text with an error and the last branch accepts that.
    ASSERT_FALSE(found.empty());
    std::string error;
    // Both outcomes are accepted, because damaged coded data may still give a picture. What must
    // hold is that a picture has all its bytes and a refusal has a reason.
    const auto image = NetImage::decode(found, &error);
    if (image) {
        EXPECT_EQ(image->rgba.size(), size_t(image->width) * size_t(image->height) * 4);
    } else {
        EXPECT_FALSE(error.empty());
    }
}
