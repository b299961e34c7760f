// Distances written back as the game reads them: metres with two decimals.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "rank_point.h"

TEST(RankPoint, FormatsCentimetresAsMetresWithTwoDecimals) {
    struct Case {
        int64_t centi;
        const char* text;
    };
    // The ends of the int64_t range are here because the smallest value has no positive
    // counterpart to negate into. -1 has zero whole metres, so its sign has to come from the
    // number itself.
    const Case cases[] = {
        {0, "0.00"},
        {5, "0.05"},
        {10, "0.10"},
        {99, "0.99"},
        {100, "1.00"},
        {12345, "123.45"},
        {-1, "-0.01"},
        {-12345, "-123.45"},
        {std::numeric_limits<int64_t>::max(), "92233720368547758.07"},
        {std::numeric_limits<int64_t>::min(), "-92233720368547758.08"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RankPoint::format(c.centi), c.text) << c.centi;
        // The leading x shows that append adds to the string and keeps what it held.
        std::string out = "x";
        RankPoint::append(out, c.centi);
        EXPECT_EQ(out, std::string("x") + c.text) << c.centi;
    }
}
