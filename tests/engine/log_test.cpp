/*
 * Checks that compose fills placeholders by argument index, and that an installed sink receives
 * the severity along with the finished text.
 */
#include "engine/platform/log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(Log, ComposesPositionalFormats) {
    EXPECT_EQ(eng::Log::compose("Offline - Last:{0} Gold:{1}", 12, 340),
              "Offline - Last:12 Gold:340");
    EXPECT_EQ(eng::Log::compose("{1}-{0}", "a", "b"), "b-a");
    // A broken format is kept as written instead of throwing.
    EXPECT_EQ(eng::Log::compose("bad {", 1), "bad {");
}

TEST(Log, SinkReceivesLevelAndLine) {
    std::vector<std::pair<eng::LogLevel, std::string>> lines;
    eng::Log::set_sink([&](eng::LogLevel l, std::string_view s) { lines.emplace_back(l, s); });
    eng::Log::error("Missing {0}", "file");
    // The sink holds a reference to lines, so it is taken out before the vector goes out of scope.
    eng::Log::set_sink({});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].first, eng::LogLevel::kError);
    EXPECT_EQ(lines[0].second, "Missing file");
}
