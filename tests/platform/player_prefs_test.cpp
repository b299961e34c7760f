/*
 * Takes eng::PlayerPrefs through program runs: set values, save(), drop the memory with reload(),
 * and read the file back. The preferences are process-wide and load from the application's
 * persistent data path at first use, so each test works in a temporary folder. The failure tests
 * tell two cases apart: a damaged file is moved aside under a new name, while one that cannot be
 * read or moved stays put and blocks saving. Such failures are both logged and recorded in
 * RunFaults.
 */
#include "engine/platform/player_prefs.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/platform/application.h"
#include "engine/platform/run_faults.h"
#include "log_capture.h"
#include "temp_folder.h"
#include "unreadable_files.h"
#include "write_blocker.h"

namespace {

using eng::PlayerPrefs;

class PlayerPrefsTest : public testing::Test {
protected:
    // The path has to be in place before the first use of the preferences, because that use picks
    // the file. The reset drops values an earlier test left in memory.
    void SetUp() override {
        eng::Application::set_persistent_data_path(dir_.path());
        PlayerPrefs::reset_for_tests();
        eng::RunFaults::clear();
    }
    void TearDown() override {
        PlayerPrefs::reset_for_tests();
        eng::RunFaults::clear();
    }

    // As after a restart: the next use reads the file again.
    static void reload() { PlayerPrefs::reset_for_tests(); }
    std::filesystem::path file() const { return dir_ / PlayerPrefs::FILE_NAME; }

    TempFolder dir_;
};

TEST_F(PlayerPrefsTest, TypedValuesSurviveARestart) {
    PlayerPrefs::set_int("HLYPOLICY", 1);
    // This is the smallest int, written as a subtraction because 2147483648 does not fit an int
    // literal.
    PlayerPrefs::set_int("big", -2147483647 - 1);
    PlayerPrefs::set_float("volume", 0.1f);
    PlayerPrefs::set_float("whole", 3.0f);
    PlayerPrefs::set_string("exit_time", "638400000000000000");
    PlayerPrefs::set_string("empty", "");
    ASSERT_TRUE(PlayerPrefs::save());
    EXPECT_FALSE(PlayerPrefs::dirty());
    reload();
    EXPECT_EQ(PlayerPrefs::get_int("HLYPOLICY"), 1);
    EXPECT_EQ(PlayerPrefs::get_int("big"), -2147483647 - 1);
    // Exact equality is intended: the stored text must lead back to the very same float.
    EXPECT_EQ(PlayerPrefs::get_float("volume"), 0.1f);
    // A whole-number float must stay a float, not turn into an int.
    EXPECT_EQ(PlayerPrefs::get_float("whole", -1.0f), 3.0f);
    EXPECT_EQ(PlayerPrefs::get_string("exit_time"), "638400000000000000");
    // Reading the value could not tell a stored empty string from a missing key with an empty
    // default.
    EXPECT_TRUE(PlayerPrefs::has_key("empty"));
}

TEST_F(PlayerPrefsTest, MissingOrOtherTypeReadsTheDefault) {
    PlayerPrefs::set_int("n", 5);
    PlayerPrefs::set_string("s", "text");
    PlayerPrefs::set_float("f", 1.5f);
    EXPECT_EQ(PlayerPrefs::get_int("absent", 7), 7);
    EXPECT_EQ(PlayerPrefs::get_string("absent", "dflt"), "dflt");
    EXPECT_EQ(PlayerPrefs::get_float("absent", 2.5f), 2.5f);
    EXPECT_EQ(PlayerPrefs::get_int("s", 7), 7);
    EXPECT_EQ(PlayerPrefs::get_int("f", 7), 7);
    // Numbers are not converted between types: the int 5 read as a float gives the default 2.5,
    // not 5.0.
    EXPECT_EQ(PlayerPrefs::get_float("n", 2.5f), 2.5f);
    EXPECT_EQ(PlayerPrefs::get_string("n", "dflt"), "dflt");
}

TEST_F(PlayerPrefsTest, DeletesPersistAfterSave) {
    PlayerPrefs::set_int("a", 1);
    PlayerPrefs::set_int("b", 2);
    PlayerPrefs::set_int("c", 3);
    ASSERT_TRUE(PlayerPrefs::save());
    PlayerPrefs::delete_key("a");
    // Deleting a key that was never set must not disturb the other entries or the next save.
    PlayerPrefs::delete_key("never_set");
    EXPECT_FALSE(PlayerPrefs::has_key("a"));
    ASSERT_TRUE(PlayerPrefs::save());
    reload();
    EXPECT_FALSE(PlayerPrefs::has_key("a"));
    EXPECT_EQ(PlayerPrefs::get_int("b"), 2);
    PlayerPrefs::delete_all();
    ASSERT_TRUE(PlayerPrefs::save());
    reload();
    EXPECT_FALSE(PlayerPrefs::has_key("b"));
    EXPECT_FALSE(PlayerPrefs::has_key("c"));
}

TEST_F(PlayerPrefsTest, NonFiniteFloatIsRefusedRatherThanLostOnReload) {
    LogCapture log;
    PlayerPrefs::set_float("speed", 1.0f);
    PlayerPrefs::set_float("speed", std::numeric_limits<float>::infinity());
    // JSON has no way to write infinity, so the value is refused when set and the earlier 1.0
    // stays in place.
    EXPECT_EQ(PlayerPrefs::get_float("speed"), 1.0f);
    EXPECT_EQ(log.errors.size(), 1u);
}

TEST_F(PlayerPrefsTest, FailedSaveKeepsThePreviousFile) {
    PlayerPrefs::set_int("gold", 100);
    ASSERT_TRUE(PlayerPrefs::save());
    PlayerPrefs::set_int("gold", 999);
    {
        LogCapture log;
        // The inner scope ends the blocking before the test goes on to read the file again.
        WriteBlocker blocked(dir_.path());
        EXPECT_FALSE(PlayerPrefs::save());
        EXPECT_EQ(log.errors.size(), 1u);
    }
    // The run goes on but ends reporting what it could not save.
    ASSERT_EQ(eng::RunFaults::all().size(), 1u);
    EXPECT_NE(eng::RunFaults::all()[0].find("Preferences not saved"), std::string::npos);
    EXPECT_TRUE(PlayerPrefs::dirty());
    reload();
    // The 999 was only ever in memory, so the restart brings back the 100 of the first save.
    EXPECT_EQ(PlayerPrefs::get_int("gold"), 100);
}

TEST_F(PlayerPrefsTest, DamagedFilesAreSetAsideWithoutOverwritingEarlierOnes) {
    LogCapture log;
    // The first text is JSON cut short; the second is valid JSON but an array instead of an
    // object. Both count as damage.
    for (const char* damaged : {"{\"gold\": 1", "[1, 2]"}) {
        dir_.write(PlayerPrefs::FILE_NAME, damaged);
        reload();
        // This is the first use after reload(), so it loads the file and moves the damaged one
        // aside.
        EXPECT_FALSE(PlayerPrefs::has_key("gold"));
        PlayerPrefs::set_int("fresh", 1);
        EXPECT_EQ(PlayerPrefs::get_int("fresh"), 1);
    }
    EXPECT_EQ(TempFolder::read(dir_ / "prefs.json.bad"), "{\"gold\": 1");
    EXPECT_EQ(TempFolder::read(dir_ / "prefs.json.bad1"), "[1, 2]");
    // Setting a value writes nothing by itself, so without a save() the name stays free after the
    // move.
    EXPECT_FALSE(std::filesystem::exists(file()));
    EXPECT_EQ(log.errors.size(), 2u);
}

TEST_F(PlayerPrefsTest, AnOversizedFileIsSetAsideWithoutBeingLoaded) {
    // The value alone fills the limit, so the quotes and braces around it push the file over. The
    // text is valid JSON, which leaves its size as the reason for setting it aside.
    const std::string big = "{\"k\": \"" + std::string(PlayerPrefs::MAX_FILE_BYTES, 'x') + "\"}";
    dir_.write(PlayerPrefs::FILE_NAME, big);
    LogCapture log;
    EXPECT_FALSE(PlayerPrefs::has_key("k"));
    EXPECT_EQ(TempFolder::read(dir_ / "prefs.json.bad"), big);
    PlayerPrefs::set_int("fresh", 1);
    // With the big file moved away its name is free, so saving works again.
    EXPECT_TRUE(PlayerPrefs::save());
}

TEST_F(PlayerPrefsTest, WhatCannotBeReadIsLeftAsItIsAndNeverSaved) {
    for (const UnreadableFile& u : unreadable_files()) {
        TempFolder dir;
        // The path comes first and reload() second, so that the next use loads from this case's
        // own folder.
        eng::Application::set_persistent_data_path(dir.path());
        reload();
        eng::RunFaults::clear();
        // Not every kind of unreadable file can be made on every system or by every user, so such
        // a case is skipped instead of failed.
        if (!u.make(dir / PlayerPrefs::FILE_NAME)) {
            std::printf("skipped: %s cannot be made here\n", u.what);
            continue;
        }
        // Taken before the first use and compared after both saves, to show that neither loading
        // nor saving touched the file.
        const std::string before = file_kind(dir / PlayerPrefs::FILE_NAME);
        LogCapture log;
        PlayerPrefs::set_int("gold", 5);
        EXPECT_EQ(PlayerPrefs::get_int("gold"), 5) << u.what;  // plays on in memory
        EXPECT_FALSE(PlayerPrefs::save()) << u.what;
        EXPECT_FALSE(PlayerPrefs::save()) << u.what;
        EXPECT_EQ(file_kind(dir / PlayerPrefs::FILE_NAME), before) << u.what;
        EXPECT_FALSE(std::filesystem::exists(dir / "prefs.json.bad")) << u.what;
        // One load and two refused saves still give a single fault and a single logged error, so
        // repeated saves do not flood the report.
        ASSERT_EQ(eng::RunFaults::all().size(), 1u) << u.what;
        EXPECT_EQ(log.errors.size(), 1u) << u.what;
        EXPECT_NE(eng::RunFaults::all()[0].find(u.cause), std::string::npos)
            << u.what << ": " << eng::RunFaults::all()[0];
    }
    // The last case's folder is gone by now, so the path goes back to the one that lives as long
    // as the fixture.
    eng::Application::set_persistent_data_path(dir_.path());
}

TEST_F(PlayerPrefsTest, ADamagedFileThatCannotBeSetAsideIsNeverOverwritten) {
    // Takes the names prefs.json.bad and prefs.json.bad1 to prefs.json.bad999, which leaves the
    // load without a free name to move the damaged file to.
    for (int n = 0; n < 1000; ++n)
        dir_.write(n == 0 ? "prefs.json.bad" : "prefs.json.bad" + std::to_string(n), "older");
    dir_.write(PlayerPrefs::FILE_NAME, "{\"gold\": 1");
    LogCapture log;
    PlayerPrefs::set_int("gold", 2);
    EXPECT_FALSE(PlayerPrefs::save());
    EXPECT_EQ(TempFolder::read(file()), "{\"gold\": 1");
    EXPECT_EQ(eng::RunFaults::all().size(), 1u);
}

TEST_F(PlayerPrefsTest, LeftoversOfAnInterruptedSaveAreRemovedAtFirstUse) {
    // Half-written text like this must not be mistaken for the preferences: the value 4 comes from
    // the real file.
    dir_.write(".prefs.json.tmp-Ab12Cd", "{\"half");
    dir_.write(PlayerPrefs::FILE_NAME, R"({"n": 4})");
    EXPECT_EQ(PlayerPrefs::get_int("n"), 4);
    EXPECT_FALSE(std::filesystem::exists(dir_ / ".prefs.json.tmp-Ab12Cd"));
}

TEST_F(PlayerPrefsTest, EntriesOfUnknownTypeAreDroppedAndTheRestKept) {
    dir_.write(PlayerPrefs::FILE_NAME, R"({"n": 4, "list": [1], "s": "x", "nested": {}})");
    LogCapture log;
    EXPECT_EQ(PlayerPrefs::get_int("n"), 4);
    EXPECT_EQ(PlayerPrefs::get_string("s"), "x");
    EXPECT_FALSE(PlayerPrefs::has_key("list"));
    EXPECT_FALSE(PlayerPrefs::has_key("nested"));
    // A bad entry is not a damaged file, so the file keeps its name and the good entries load.
    EXPECT_FALSE(std::filesystem::exists(dir_ / "prefs.json.bad"));
}

TEST_F(PlayerPrefsTest, LoadsFromTheDataFolderCurrentAtFirstUse) {
    TempFolder other;
    eng::Application::set_persistent_data_path(other.path());
    PlayerPrefs::set_string("where", "other");
    ASSERT_TRUE(PlayerPrefs::save());
    EXPECT_TRUE(std::filesystem::exists(other / PlayerPrefs::FILE_NAME));
    // Nothing had used the preferences since the reset in SetUp(), so the folder set there was
    // never bound to them.
    EXPECT_FALSE(std::filesystem::exists(file()));
    eng::Application::set_persistent_data_path(dir_.path());
}

}  // namespace
