/*
 * Pins down the exact text and numbers that Util's formatting, string, movement and
 * rock-paper-scissors helpers return. Most checks are tables of inputs and expected results run
 * through a loop, with single checks for flags and special inputs. The tests share only GoldCase,
 * the pair of amount and text used by the money formats, and can run in any order.
 */
#include "core/util.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

struct GoldCase {
    int64_t gold;
    const char* text;
};

TEST(UtilFormat, CommaNumber) {
    // Grouping applies to positive amounts only: 1234 becomes 1,234 but -1234 keeps its plain
    // form.
    const GoldCase cases[] = {
        {0, "0"},   {999, "999"},    {1000, "1,000"}, {1234, "1,234"}, {12345678, "12,345,678"},
        {-5, "-5"}, {-1234, "-1234"}};
    for (const auto& c : cases) EXPECT_EQ(Util::GetCommaNumber(c.gold), c.text) << c.gold;
}

TEST(UtilFormat, DisplayGoldBeginM) {
    // Amounts under a million use commas; larger ones get a unit and three decimals that are cut,
    // not rounded, so 1999999 is 1.999M rather than 2.000M. The smallest int64_t has no positive
    // counterpart in the type, so a plain negation would overflow.
    const GoldCase cases[] = {{999, "999"},
                              {1234, "1,234"},
                              {999999, "999,999"},
                              {1000000, "1.000M"},
                              {1234567, "1.234M"},
                              {12345678, "12.345M"},
                              {987654321, "987.654M"},
                              {1234567890, "1.234B"},
                              {1234567890123, "1.234T"},
                              {-1234567, "-1.234M"},
                              {1999999, "1.999M"},
                              {1234567890123456, "1.234Q"},
                              {std::numeric_limits<int64_t>::min(), "-9.223Qi"}};
    for (const auto& c : cases) EXPECT_EQ(Util::GetDisplayGoldBeginM(c.gold, false), c.text);
    EXPECT_EQ(Util::GetDisplayGoldBeginM(5, true), "G 5");
    EXPECT_EQ(Util::GetDisplayGoldBeginM(-2000000, true), "G -2.000M");
}

TEST(UtilFormat, DisplayGoldBeginK) {
    // Three significant digits are kept by cutting, then trailing zeros go: 12345 gives 12.3K,
    // 12045 gives 12.0 and so 12K, and 1020 gives 1.02K.
    const GoldCase with_decimals[] = {{999, "999"},          {-999, "-999"},
                                      {1000, "1K"},          {1005, "1K"},
                                      {1205, "1.2K"},        {1250, "1.25K"},
                                      {1020, "1.02K"},       {12045, "12K"},
                                      {12345, "12.3K"},      {123456, "123K"},
                                      {-1500, "-1.5K"},      {1234567, "1.23M"},
                                      {9876543210, "9.87B"}, {1234567890123456, "1.23K"}};
    for (const auto& c : with_decimals) EXPECT_EQ(Util::GetDisplayGoldBeginK(c.gold, true), c.text);
    EXPECT_EQ(Util::GetDisplayGoldBeginK(1250, false), "1K");
    EXPECT_EQ(Util::GetDisplayGoldBeginK(-12345, false), "-12K");
}

TEST(UtilText, LimitNick) {
    // The limit counts only the kept characters: 19 letters become 18 plus two dots, while a name
    // of exactly 18 is left alone.
    EXPECT_EQ(Util::get_limit_nick("abcdefghijklmnopqrs", 18), "abcdefghijklmnopqr..");
    EXPECT_EQ(Util::get_limit_nick("abcdefghijklmnopqr", 18), "abcdefghijklmnopqr");
    EXPECT_EQ(Util::get_limit_nick("", 18), "");
    // Characters, not bytes: a multi-byte name is never cut inside a character.
    EXPECT_EQ(Util::get_limit_nick("\xea\xb0\x80\xea\xb0\x81\xea\xb0\x82", 2),
              "\xea\xb0\x80\xea\xb0\x81..");
}

TEST(UtilText, NumberAndJsonStrings) {
    for (const char* yes : {"1", "-2.5", "3e4", " 7 ", "+1.0", ".5"}) {
        EXPECT_TRUE(Util::is_number_string(yes)) << yes;
    }
    // The C library's strtod would accept nan, inf and 0x10; here they are no numbers.
    for (const char* no : {"", "abc", "1.2.3", "nan", "inf", "1,5", "--1", "0x10"}) {
        EXPECT_FALSE(Util::is_number_string(no)) << no;
    }
    EXPECT_FALSE(Util::is_valid_json_string(""));
    EXPECT_FALSE(Util::is_valid_json_string("{\"v\":0.000}"));
    EXPECT_TRUE(Util::is_valid_json_string("{\"v\":1}"));
}

TEST(UtilMath, MoveToWard) {
    struct Case {
        float curr, target, speed, now;
        bool arrived;
    };
    // A step never passes the target: from 9 towards 10 at speed 3 the result is 10, not 12, and
    // it reports arrival.
    const Case cases[] = {{0, 10, 3, 3, false},
                          {9, 10, 3, 10, true},
                          {10, 0, 4, 6, false},
                          {1, 0, 4, 0, true},
                          {5, 5, 0, 5, true}};
    for (const auto& c : cases) {
        // No case expects -1, so a call that fails to write its first argument shows up.
        float now = -1;
        EXPECT_EQ(Util::move_to_ward(now, c.curr, c.target, c.speed), c.arrived) << c.curr;
        EXPECT_FLOAT_EQ(now, c.now) << c.curr;
    }
}

TEST(UtilMath, FoldAngles) {
    // Whole turns drop out with the sign kept, 725 to 5 and -725 to -5; 270 is above 180 and loses
    // 360, giving -90. Nothing is added on the negative side, so -200 stays.
    const std::pair<float, float> cases[] = {{725, 5},   {181, -179}, {-200, -200}, {-90, -90},
                                             {270, -90}, {180, 180},  {-725, -5},   {360, 0}};
    for (auto [in, out] : cases)
        EXPECT_FLOAT_EQ(Util::make_rotate_360_to_180_degree(in), out) << in;
}

TEST(UtilMath, YawFromMoveDirection) {
    // Yaw 0 faces +z and grows towards +x. Height is ignored, and a zero direction gives 0.
    EXPECT_NEAR(Util::get_y_rotate_from_move_direction({0, 0, 1}), 0.0f, 1e-4);
    EXPECT_NEAR(Util::get_y_rotate_from_move_direction({1, 0, 0}), 90.0f, 1e-4);
    EXPECT_NEAR(Util::get_y_rotate_from_move_direction({-1, 0, 0}), -90.0f, 1e-4);
    EXPECT_NEAR(Util::get_y_rotate_from_move_direction({0, 5, -1}), 180.0f, 1e-4);
    EXPECT_NEAR(Util::get_y_rotate_from_move_direction({0, 0, 0}), 0.0f, 1e-4);
}

TEST(UtilRps, Rules) {
    using T = eRPSType;
    using R = eRPSResult;
    struct Case {
        T p1, p2;
        R r1, r2;
    };
    // kError loses to a real hand, while kMax makes both sides kError.
    const Case cases[] = {
        {T::kRock, T::kScissors, R::kWin, R::kLose}, {T::kScissors, T::kPaper, R::kWin, R::kLose},
        {T::kPaper, T::kRock, R::kWin, R::kLose},    {T::kRock, T::kPaper, R::kLose, R::kWin},
        {T::kPaper, T::kPaper, R::kDraw, R::kDraw},  {T::kError, T::kRock, R::kLose, R::kWin},
        {T::kRock, T::kMax, R::kError, R::kError}};
    for (const auto& c : cases) {
        const auto [a, b] = Util::rps_results(c.p1, c.p2);
        EXPECT_EQ(a, c.r1);
        EXPECT_EQ(b, c.r2);
    }
    // The one-sided call reports no error for kMax: rock against it wins, and kMax against rock
    // loses.
    EXPECT_EQ(Util::rps_result(T::kRock, T::kMax), R::kWin);
    EXPECT_EQ(Util::rps_result(T::kMax, T::kRock), R::kLose);
    EXPECT_EQ(Util::get_wining_rps_type(T::kScissors), T::kRock);
    EXPECT_EQ(Util::get_wining_rps_type(T::kRock), T::kPaper);
    EXPECT_EQ(Util::get_wining_rps_type(T::kPaper), T::kScissors);
    EXPECT_EQ(Util::get_wining_rps_type(T::kError), T::kError);
}

}  // namespace
