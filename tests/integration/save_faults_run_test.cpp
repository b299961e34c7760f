// The real game with a preload shim that fails the save's write, fsync or rename, as a failing
// or full disk would: the save says so (an error line, exit code 1), the previous file stays
// whole and in place, nothing is left behind, and the next start loads it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "boot_frames.h"
#include "child_process.h"
#include "data/nrbf_string_file.h"
#include "data/save_data.h"
#include "platform/temp_folder.h"
#include "support/test_name.h"

namespace {

const std::string kUsr = "usr_0.bytes";
const std::string kGame = "game_0.bytes";

std::string container(const std::string& text) {
    return NrbfStringFile::encode(text);
}

// A player who has not yet collected a first reward: the bot's run raises the best distance,
// earns gold and collects it, so both records are saved.
void seed_records(const TempFolder& data) {
    data.write(kUsr, container("120,35.5,0,1,0,0,0,0"));
    data.write(kGame, container("1,0,0,0,0,10,1,Skin|1|1,0,0"));
}

std::map<std::string, std::string> fault_env(const std::map<std::string, std::string>& fault) {
    std::map<std::string, std::string> env = {
        {"LANG", "en_US.UTF-8"}, {"LANGUAGE", ""}, {"LD_PRELOAD", SAVE_FAULT_SHIM}};
    // A sanitizer build links its runtime dynamically and would refuse a library ahead of it.
    const char* asan = std::getenv("ASAN_OPTIONS");
    env["ASAN_OPTIONS"] = std::string(asan ? asan : "") + ":verify_asan_link_order=0";
    for (const auto& [key, value] : fault) env[key] = value;
    return env;
}

// One whole run with its payout and the records saved on the way.
RunResult play_on(const TempFolder& data, const std::map<std::string, std::string>& env) {
    return run_skiffrun({"--headless", "--frames", std::to_string(BOOT_FRAMES + 780), "--bot", "ok",
                         "--data-dir", data.path().string(),
                         // no house ads: the run counts frames of play
                         "--set", "ad_fill=0"},
                        env);
}

std::vector<std::string> strays(const TempFolder& data) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(data.path())) {
        const std::string name = entry.path().filename().string();
        if (name.find(".tmp-") != std::string::npos || name.find(".bad") != std::string::npos) {
            names.push_back(name);
        }
    }
    return names;
}

bool mentions(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

struct FaultCase {
    const char* op;
    const char* file;
    const char* error;   // SAVE_FAULT_ERRNO
    const char* report;  // what the game's error line says
    const char* cause;   // the system's text for the error
};

const FaultCase kFaults[] = {
    {"write", "usr_0.bytes", "EIO", "Save failed - usr_0.bytes: cannot write",
     "Input/output error"},
    {"write", "game_0.bytes", "ENOSPC", "Save failed - game_0.bytes: cannot write",
     "No space left on device"},
    {"fsync", "usr_0.bytes", "EIO", "Save failed - usr_0.bytes: cannot flush",
     "Input/output error"},
    {"fsync", "game_0.bytes", "ENOSPC", "Save failed - game_0.bytes: cannot flush",
     "No space left on device"},
    {"rename", "usr_0.bytes", "EIO", "Save failed - usr_0.bytes: cannot replace",
     "Input/output error"},
    {"rename", "game_0.bytes", "ENOSPC", "Save failed - game_0.bytes: cannot replace",
     "No space left on device"},
    {"write", "prefs.json", "ENOSPC", "Preferences not saved: cannot write",
     "No space left on device"},
    {"rename", "prefs.json", "EIO", "Preferences not saved: cannot replace", "Input/output error"},
};

void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.op << " of " << c.file << " fails with " << c.error;
}

class SaveFaultsRun : public testing::TestWithParam<FaultCase> {};

TEST_P(SaveFaultsRun, AFailedStepLeavesThePreviousFileAndSaysSo) {
    const FaultCase& c = GetParam();
    const std::string what = std::string(c.op) + " of " + c.file + ": ";
    TempFolder data;
    seed_records(data);
    data.write("prefs.json", "{\n  \"exit_time\": \"1\"\n}\n");
    const std::string before = TempFolder::read(data / c.file);
    // Every save of that file fails, so the file must come out exactly as it went in.
    const RunResult r = play_on(data, fault_env({{"SAVE_FAULT_OP", c.op},
                                                 {"SAVE_FAULT_FILE", c.file},
                                                 {"SAVE_FAULT_TIMES", "0"},
                                                 {"SAVE_FAULT_ERRNO", c.error}}));
    EXPECT_EQ(r.exit_code, 1) << what << r.err;
    EXPECT_TRUE(mentions(r.err, std::string("save_fault_shim: ") + c.op)) << what << r.err;
    EXPECT_TRUE(mentions(r.err, c.report)) << what << r.err;
    EXPECT_TRUE(mentions(r.err, c.cause)) << what << r.err;
    EXPECT_EQ(TempFolder::read(data / c.file), before) << what;
    EXPECT_EQ(strays(data), std::vector<std::string>{}) << what;

    const RunResult next = play_on(data, {{"LANG", "en_US.UTF-8"}, {"LANGUAGE", ""}});
    EXPECT_EQ(next.exit_code, 0) << what << next.err;
    EXPECT_EQ(strays(data), std::vector<std::string>{}) << what;
}

INSTANTIATE_TEST_SUITE_P(EveryStep, SaveFaultsRun, testing::ValuesIn(kFaults),
                         [](const testing::TestParamInfo<FaultCase>& info) {
                             return test_name(std::string(info.param.op) + " " + info.param.file +
                                              " " + info.param.error);
                         });

// One failed save costs only that save: the next one writes the progress made since.
TEST(SaveFaultRun, TheSaveAfterAFailedOneGoesThrough) {
    TempFolder data;
    seed_records(data);
    const RunResult r = play_on(data, fault_env({{"SAVE_FAULT_OP", "rename"},
                                                 {"SAVE_FAULT_FILE", kUsr},
                                                 {"SAVE_FAULT_TIMES", "1"}}));
    EXPECT_EQ(r.exit_code, 1) << r.err;
    EXPECT_TRUE(mentions(r.err, "Save failed - usr_0.bytes: cannot replace")) << r.err;
    const auto text = NrbfStringFile::decode(TempFolder::read(data / kUsr), nullptr);
    ASSERT_TRUE(text);
    SaveData after;
    ASSERT_TRUE(after.deserialize_string(*text, nullptr));
    EXPECT_GT(after.best_dist_, 35.5f);
    EXPECT_EQ(strays(data), std::vector<std::string>{});
}

// A failed folder flush comes after the rename: the new file is in place but may not survive
// a power cut, so the save still counts as failed. The file is whole either way.
TEST(SaveFaultRun, AFailedFolderFlushIsReportedAndTheFileIsWhole) {
    TempFolder data;
    seed_records(data);
    const RunResult r =
        play_on(data, fault_env({{"SAVE_FAULT_OP", "fsync_dir"}, {"SAVE_FAULT_ERRNO", "EIO"}}));
    EXPECT_EQ(r.exit_code, 1) << r.err;
    EXPECT_TRUE(mentions(r.err, "cannot flush folder")) << r.err;
    EXPECT_TRUE(mentions(r.err, "Input/output error")) << r.err;
    for (const std::string& file : {kUsr, kGame}) {
        EXPECT_TRUE(NrbfStringFile::decode(TempFolder::read(data / file), nullptr)) << file;
    }
    EXPECT_EQ(strays(data), std::vector<std::string>{});
}

}  // namespace
