// The real binary on a data folder: first start creates both records, damaged ones are kept
// aside, existing ones are left alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/temp_folder.h"
#include "skiffrun_process.h"

namespace {

const std::map<std::string, std::string> kEnglishDevice = {{"LANG", "en_US.UTF-8"},
                                                           {"LANGUAGE", ""}};

// One text wrapped as the save files wrap it: header, string record, message end.
std::string container(const std::string& text) {
    const std::string head(
        "\x00\x01\x00\x00\x00\xFF\xFF\xFF\xFF\x01\x00\x00\x00\x00\x00\x00\x00\x06\x01\x00\x00\x00",
        22);
    return head + static_cast<char>(text.size()) + text + "\x0B";
}

RunResult run_on(const std::filesystem::path& data) {
    return run_skiffrun({"--headless", "--frames", "5", "--data-dir", data.string()},
                        kEnglishDevice);
}

TEST(SaveFilesRun, FirstStartCreatesBothRecordsByteForByte) {
    TempFolder dir;
    const auto data = dir / "data";
    const RunResult r = run_on(data);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(TempFolder::read(data / "usr_0.bytes"), container("0,0,0,0,0,0,0,0"));
    EXPECT_EQ(TempFolder::read(data / "game_0.bytes"), container("0,0,0,0,0,10,1,Skin|1|1,0,0"));
}

TEST(SaveFilesRun, ExistingRecordsLoadAndAreNotRewritten) {
    TempFolder dir;
    const auto data = dir / "data";
    std::filesystem::create_directories(data);
    const std::string usr = container("3000000000,1234.5,7,3,2,1,4,5");
    const std::string game = container("1,0,1,0,0,14,3,Skin|1|3,1,6");
    std::ofstream(data / "usr_0.bytes", std::ios::binary) << usr;
    std::ofstream(data / "game_0.bytes", std::ios::binary) << game;
    const auto before = std::filesystem::last_write_time(data / "usr_0.bytes");

    const RunResult r = run_on(data);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(TempFolder::read(data / "usr_0.bytes"), usr);
    EXPECT_EQ(TempFolder::read(data / "game_0.bytes"), game);
    EXPECT_EQ(std::filesystem::last_write_time(data / "usr_0.bytes"), before);
}

TEST(SaveFilesRun, ADamagedRecordIsKeptAsideReportedAndTheGameStarts) {
    TempFolder dir;
    const auto data = dir / "data";
    std::filesystem::create_directories(data);
    std::ofstream(data / "usr_0.bytes", std::ios::binary) << "not a save file";

    const RunResult r = run_on(data);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(TempFolder::read(data / "usr_0.bytes.bad"), "not a save file");
    EXPECT_EQ(TempFolder::read(data / "usr_0.bytes"), container("0,0,0,0,0,0,0,0"));
    EXPECT_NE(r.err.find("usr_0.bytes"), std::string::npos) << r.err;
}

}  // namespace
