// The real skiffrun binary: every numeric setting is checked at start. A value that is not a
// finite number in the key's range stops the run before it plays, with an error naming the
// key: exit 2 from the command line, 1 from a settings file. In range, the run goes ahead.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "child_process.h"
#include "platform/temp_folder.h"

namespace {

struct NumericKey {
    const char* key;
    std::vector<const char*> bad;
    std::vector<const char*> good;
};

// Every numeric key the game reads, with values just outside its range and at its ends.
const NumericKey NUMERIC_KEYS[] = {
    {"ad_fill", {"-0.01", "1.01", "half", "nan", "inf"}, {"0", "1", "0.25"}},
    {"ad_load_seconds", {"-1", "3600.5", "1e999", "5s"}, {"0", "3600", "0.2"}},
    // An ad of no length never ends: the splash would never close, a video never pay.
    {"ad_seconds", {"0", "0.001", "-5", "3601", "nan", " 5"}, {"0.01", "3600", "5"}},
    // Whole seconds between interstitials; 0 lets every request through.
    {"ad_interval", {"-1", "3601", "1.5", "forty"}, {"0", "3600", "40"}},
    {"publisher_app_id", {"-1", "1.5", "2147483648", "0x10"}, {"0", "681", "2147483647"}},
    {"publisher_target_server", {"-1", "5", "2.5", "four"}, {"0", "3", "4"}},
    {"publisher_log_level", {"-1", "2", "0.5"}, {"0", "1"}},
};

class NumericSettingsRun : public testing::Test {
protected:
    RunResult run(std::vector<std::string> more) const {
        std::vector<std::string> args = {"--headless", "--frames", "2", "--data-dir",
                                         (dir_ / "data").string()};
        args.insert(args.end(), more.begin(), more.end());
        return run_skiffrun(args);
    }
    std::string settings_file(const std::string& key, const std::string& value) const {
        return dir_.write("settings.json", "{\"" + key + "\": \"" + value + "\"}").string();
    }

    TempFolder dir_;
};

TEST_F(NumericSettingsRun, AValueOutOfRangeIsRefusedAtStartByName) {
    for (const NumericKey& k : NUMERIC_KEYS) {
        for (const char* value : k.bad) {
            const std::string setting = std::string(k.key) + "=" + value;
            const RunResult set = run({"--set", setting});
            EXPECT_EQ(set.exit_code, 2) << setting << "\n" << set.err;
            EXPECT_NE(set.err.find("--set " + setting + ": not a "), std::string::npos)
                << setting << "\n"
                << set.err;
            EXPECT_EQ(set.err.find("Run ended"), std::string::npos) << setting << " played";

            const RunResult file = run({"--settings", settings_file(k.key, value)});
            EXPECT_EQ(file.exit_code, 1) << setting << "\n" << file.err;
            EXPECT_NE(file.err.find("settings.json: " + setting + ": not a "), std::string::npos)
                << setting << "\n"
                << file.err;
            EXPECT_EQ(file.err.find("Run ended"), std::string::npos) << setting << " played";
        }
    }
}

TEST_F(NumericSettingsRun, AValueInRangeOrEmptyPlays) {
    for (const NumericKey& k : NUMERIC_KEYS) {
        std::vector<const char*> values = k.good;
        values.push_back("");  // empty is unset, as for every setting
        for (const char* value : values) {
            const std::string setting = std::string(k.key) + "=" + value;
            const RunResult set = run({"--set", setting});
            EXPECT_EQ(set.exit_code, 0) << setting << "\n" << set.err;
            const RunResult file = run({"--settings", settings_file(k.key, value)});
            EXPECT_EQ(file.exit_code, 0) << setting << "\n" << file.err;
            EXPECT_EQ(file.err.find(std::string(k.key) + "="), std::string::npos) << file.err;
        }
    }
}

}  // namespace
