/*
 * Checks how the program's arguments become a CommandLine, or an error that names the offending
 * option. The parse helper stands in for main by putting a program name first. One test reads the
 * defaults, one sets every field it checks in a single call, and a parameterised suite feeds in
 * bad arguments one case at a time. Each bad case must give no result and a message containing the
 * expected text.
 */
#include "engine/app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_name.h"

namespace {

// The vector is taken by value, so the insertion stays local. No null pointer follows the last
// argument, as it would in main, so parsing has to go by the count.
std::optional<eng::CommandLine> parse(std::vector<const char*> args, std::string* error) {
    args.insert(args.begin(), "skiffrun");
    return eng::CommandLine::parse(static_cast<int>(args.size()), args.data(), error);
}

TEST(CommandLine, DefaultsWithNoOptions) {
    std::string error;
    const auto cl = parse({}, &error);
    ASSERT_TRUE(cl) << error;
    // Frames, seed and window are optionals, so "not given" differs from any number.
    EXPECT_FALSE(cl->headless);
    EXPECT_FALSE(cl->frames);
    EXPECT_FALSE(cl->seed);
    EXPECT_FALSE(cl->window);
    EXPECT_TRUE(cl->data_dir.empty());
    EXPECT_TRUE(cl->screenshots.empty());
    EXPECT_FALSE(cl->help);
}

TEST(CommandLine, EveryOptionReachesItsField) {
    std::string error;
    // Values come both as the next argument and after an equals sign, and --screenshot appears
    // once in each form to show that repeats add up in order.
    const auto cl = parse({"--headless",
                           "--frames",
                           "250",
                           "--data-dir",
                           "/tmp/d",
                           "--settings",
                           "s.json",
                           "--seed=42",
                           "--input",
                           "in.jsonl",
                           "--events",
                           "ev.jsonl",
                           "--dump-ui",
                           "ui.jsonl",
                           "--screenshot",
                           "150:a.png",
                           "--screenshot=9:b:c.png",
                           "--window",
                           "360x640",
                           "--bot",
                           "perfect",
                           "--set",
                           "net_url=http://x/?a=b",
                           "--help"},
                          &error);
    ASSERT_TRUE(cl) << error;
    EXPECT_TRUE(cl->headless);
    EXPECT_EQ(cl->frames, 250);
    EXPECT_EQ(cl->data_dir, "/tmp/d");
    EXPECT_EQ(cl->settings_file, "s.json");
    EXPECT_EQ(cl->seed, 42u);
    EXPECT_EQ(cl->input_file, "in.jsonl");
    EXPECT_EQ(cl->events_file, "ev.jsonl");
    EXPECT_EQ(cl->dump_ui_file, "ui.jsonl");
    ASSERT_EQ(cl->screenshots.size(), 2u);
    EXPECT_EQ(cl->screenshots[0].frame, 150);
    EXPECT_EQ(cl->screenshots[0].file, "a.png");
    // Only the first colon separates: file names may hold colons.
    EXPECT_EQ(cl->screenshots[1].frame, 9);
    EXPECT_EQ(cl->screenshots[1].file, "b:c.png");
    ASSERT_TRUE(cl->window);
    EXPECT_EQ(cl->window->width, 360);
    EXPECT_EQ(cl->window->height, 640);
    EXPECT_EQ(cl->bot, "perfect");
    ASSERT_EQ(cl->settings_overrides.size(), 1u);
    // Only the first equals sign separates, so the one in the URL's query stays in the value.
    EXPECT_EQ(cl->settings_overrides[0].first, "net_url");
    EXPECT_EQ(cl->settings_overrides[0].second, "http://x/?a=b");
    EXPECT_TRUE(cl->help);
}

// error_mentions need only be part of the message, which leaves the rest of its wording free to
// change.
struct BadCase {
    std::vector<const char*> args;
    const char* error_mentions;
};

// GoogleTest finds this by argument type and prints the arguments with a failure; otherwise it
// would show the struct as raw bytes.
void PrintTo(const BadCase& c, std::ostream* os) {
    for (const char* a : c.args) *os << a << ' ';
}

class CommandLineRejects : public testing::TestWithParam<BadCase> {};

TEST_P(CommandLineRejects, WithAReasonNamingTheProblem) {
    std::string error;
    EXPECT_FALSE(parse(GetParam().args, &error));
    EXPECT_NE(error.find(GetParam().error_mentions), std::string::npos) << error;
}

// "--frames --headless" counts as a missing value, because an option is not taken as one. Numbers
// must be whole and in range: "12x" has a tail, and the twenty nines exceed 64 bits. A flag given
// a value, as in "--headless=yes", is reported as unknown.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineRejects,
    testing::Values(
        BadCase{{"--bogus"}, "unknown option --bogus"},
        BadCase{{"stray"}, "unexpected argument stray"},
        BadCase{{"--frames"}, "--frames needs a value"},
        BadCase{{"--frames", "--headless"}, "--frames needs a value"},
        BadCase{{"--frames", "abc"}, "--frames"}, BadCase{{"--frames", "0"}, "--frames"},
        BadCase{{"--frames", "-5"}, "--frames"}, BadCase{{"--frames", "12x"}, "--frames"},
        BadCase{{"--frames", "99999999999999999999"}, "--frames"},
        BadCase{{"--seed", "-1"}, "--seed"}, BadCase{{"--screenshot", "150"}, "--screenshot"},
        BadCase{{"--screenshot", "x:a.png"}, "--screenshot"},
        BadCase{{"--screenshot", "5:"}, "--screenshot"}, BadCase{{"--window", "720"}, "--window"},
        BadCase{{"--window", "0x640"}, "--window"}, BadCase{{"--window", "720x"}, "--window"},
        BadCase{{"--window", "100000x640"}, "--window"},
        BadCase{{"--data-dir="}, "--data-dir needs a value"},
        BadCase{{"--set", "novalue"}, "--set"}, BadCase{{"--set", "=v"}, "--set"},
        BadCase{{"--headless=yes"}, "unknown option"}),
    [](const auto& info) {
        // GoogleTest needs a unique name of letters, digits and underscores for each case, so two
        // cases with the same arguments would clash.
        std::string args;
        for (const char* a : info.param.args) args += std::string(a) + " ";
        return test_name(args);
    });

}  // namespace
