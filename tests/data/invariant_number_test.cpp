/*
 * Fixes the text form of numbers as InvariantNumber writes and reads it. Formatting and parsing
 * are checked apart against tables, and one test sends floats through both. Parsing returns an
 * empty optional for text it refuses, so a bad number cannot be mistaken for zero.
 */
#include "data/invariant_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(InvariantNumber, FormatsFloatsWithSevenSignificantDigits) {
    // Plain form ends where seven digits no longer hold the whole part: 9999999 stays, 10000000
    // becomes 1E+07. On the small side 0.0001 is still plain and 0.00001234 is not.
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.0f, "0"},
        {812.0f, "812"},
        {1234.5f, "1234.5"},
        {-3.25f, "-3.25"},
        {0.1f, "0.1"},
        {1.0f / 3.0f, "0.3333333"},
        {9999999.0f, "9999999"},
        {12345678.0f, "1.234568E+07"},
        {10000000.0f, "1E+07"},
        {123456.7f, "123456.7"},
        {0.0001f, "0.0001"},
        {0.00001234f, "1.234E-05"},
        {3.4028235e38f, "3.402823E+38"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(InvariantNumber::format_float(c.value), c.text) << c.text;
    }
}

TEST(InvariantNumber, FormattedFloatsReadBack) {
    // 12345678 is printed as 1.234568E+07 and comes back as 12345680, two float steps away;
    // EXPECT_FLOAT_EQ allows four.
    for (float v : {1234.5f, 812.0f, 0.1f, 12345678.0f, 1e-6f, -77.125f, 3.4028235e38f}) {
        const auto back = InvariantNumber::parse_float(InvariantNumber::format_float(v));
        ASSERT_TRUE(back.has_value()) << v;
        // Seven digits: equal to the float nearest the printed text.
        EXPECT_FLOAT_EQ(*back, v);
    }
}

TEST(InvariantNumber, ParsesOnlyWholeDecimalTexts) {
    // Outer spaces and one sign are accepted, and a value one past the 32-bit range is refused
    // instead of wrapping.
    const struct {
        const char* text;
        std::optional<int32_t> value;
    } cases[] = {
        {"12", 12},
        {" -5 ", -5},
        {"+7", 7},
        {"0", 0},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"2147483648", std::nullopt},
        {"", std::nullopt},
        {"1.5", std::nullopt},
        {"1e3", std::nullopt},
        {"12a", std::nullopt},
        {"+-1", std::nullopt},
        {"0x10", std::nullopt},
        {"1 2", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(InvariantNumber::parse_int32(c.text), c.value) << '"' << c.text << '"';
    }
    EXPECT_EQ(InvariantNumber::parse_int64("9223372036854775807"), INT64_MAX);
    EXPECT_EQ(InvariantNumber::parse_int64("9223372036854775808"), std::nullopt);
}

TEST(InvariantNumber, ParsesFloatTexts) {
    EXPECT_EQ(InvariantNumber::parse_float("1234.5"), 1234.5f);
    EXPECT_EQ(InvariantNumber::parse_float("1.234568E+07"), 12345680.0f);
    EXPECT_EQ(InvariantNumber::parse_float("-.5"), -0.5f);
    EXPECT_TRUE(std::isinf(*InvariantNumber::parse_float("-Infinity")));
    // The word Infinity is read but inf is not, and 1e99 is refused for exceeding the float range
    // instead of becoming infinite.
    for (const char* bad : {"", "1,5", "abc", "inf", "nan", "0x1p3", "1e", "1e99"}) {
        EXPECT_FALSE(InvariantNumber::parse_float(bad).has_value()) << bad;
    }
}
