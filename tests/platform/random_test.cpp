/*
 * Checks that eng::Random repeats its sequence for a given seed and keeps to its ranges. An int
 * range leaves out its upper end, while a float range is allowed to reach it.
 */
#include "engine/platform/random.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <vector>

namespace {

TEST(Random, SameSeedSameSequenceAcrossReseed) {
    eng::Random a(1234);
    std::vector<uint64_t> first;
    for (int i = 0; i < 8; ++i) first.push_back(a.next_u64());
    a.reseed(1234);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(a.next_u64(), first[static_cast<size_t>(i)]);
    eng::Random b(1235);
    EXPECT_NE(b.next_u64(), first[0]);
}

TEST(Random, RangesStayInBoundsAndReachEveryValue) {
    eng::Random r(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = r.range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
        const double u = r.value();
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
        const float f = r.range(0.5f, 1.5f);
        ASSERT_GE(f, 0.5f);
        ASSERT_LE(f, 1.5f);
    }
    // The values are -2, -1, 0, 1 and 2. The seed is fixed, so the 2000 draws repeat from run to
    // run.
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(r.range(4, 4), 4);
    // An empty or reversed range returns its first argument.
    EXPECT_EQ(r.range(5, 1), 5);
    // The full int span must not overflow.
    const int wide = r.range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    EXPECT_LT(wide, std::numeric_limits<int>::max());
}

}  // namespace
