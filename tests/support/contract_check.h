// Checks a broken contract the way the build treats it: a stopping build (debug, sanitizers) must
// die with the report; a release build must log the report once as an error and go on, after
// which the caller checks that the fallback was taken.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/contract.h"
#include "engine/platform/log.h"

namespace test {

// True when `act` ran in this process (release), so its fallback can be checked.
inline bool falls_back_after(const std::function<void()>& act, const std::string& message) {
    if (eng::Contract::stops()) {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        EXPECT_DEATH(act(), "Contract broken at .*" + message);
        return false;
    }
    eng::Contract::reset_reports();
    std::vector<std::string> errors;
    eng::Log::set_sink([&errors](eng::LogLevel level, std::string_view line) {
        if (level == eng::LogLevel::kError) errors.emplace_back(line);
    });
    act();
    eng::Log::set_sink({});
    EXPECT_THAT(errors, ::testing::ElementsAre(::testing::HasSubstr(message)));
    return true;
}

}  // namespace test
