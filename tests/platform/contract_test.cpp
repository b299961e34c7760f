/*
 * Checks both behaviours of a broken contract: some builds stop the process, others log and take
 * the fallback. Contract::stops() tells which build is running, and the test for the other kind
 * skips itself.
 */
#include "engine/platform/contract.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/log_capture.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

int halve_even(int value) {
    SKF_CHECK_OR_RETURN(value % 2 == 0, -1, "halve_even: {0} is odd", value);
    return value / 2;
}

int sum_of_evens(std::initializer_list<int> values) {
    int sum = 0;
    for (int v : values) {
        // The fallback is a statement, and continue must act on this loop. If the macro wrapped it
        // in a loop of its own, odd values would be added and 1 to 4 would give 10, not 6.
        SKF_CHECK_OR(v % 2 == 0, continue, "sum_of_evens: skipped {0}", v);
        sum += v;
    }
    return sum;
}

}  // namespace

TEST(Contract, KeptContractsCostNothingButTheTest) {
    const LogCapture log;
    EXPECT_EQ(halve_even(8), 4);
    EXPECT_EQ(sum_of_evens({2, 4}), 6);
    EXPECT_TRUE(log.all.empty());
}

TEST(ContractDeathTest, StoppingBuildsDieWithWhereWhatAndWhy) {
    if (!eng::Contract::stops()) GTEST_SKIP() << "release build: contracts fall back";
    // Runs the dying child as a fresh start of the test binary instead of a bare fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // File from the repository root, line, the condition as written, the formatted message.
    EXPECT_DEATH(halve_even(7),
                 "Contract broken at tests/platform/contract_test.cpp:[0-9]+: value % 2 == 0: "
                 "halve_even: 7 is odd");
}

TEST(Contract, ReleaseBuildsTakeTheFallbackEveryTimeAndReportOncePerSite) {
    if (eng::Contract::stops()) GTEST_SKIP() << "stopping build: contracts do not fall back";
    eng::Contract::reset_reports();
    const LogCapture log;
    EXPECT_EQ(halve_even(7), -1);
    EXPECT_EQ(halve_even(9), -1);
    EXPECT_EQ(sum_of_evens({1, 2, 3, 4}), 6);
    // Four contracts broke, by 7, 9, 1 and 3, but each of the two sites reports only its first.
    EXPECT_THAT(log.errors, ElementsAre(HasSubstr("value % 2 == 0: halve_even: 7 is odd"),
                                        HasSubstr("v % 2 == 0: sum_of_evens: skipped 1")));

    // A new epoch (a fresh test) hears from every site again.
    eng::Contract::reset_reports();
    EXPECT_EQ(halve_even(5), -1);
    EXPECT_EQ(log.errors.size(), 3u);
    EXPECT_THAT(log.errors.back(), HasSubstr("halve_even: 5 is odd"));
}
