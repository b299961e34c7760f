/*
 * Runs the save files through their whole life: created at first start, loaded, changed, saved,
 * and recovered when damaged or unreadable. UserInfo keeps usr_0.bytes and GameSaveInfo keeps
 * game_0.bytes, either inside the JsonDataMgr singleton or built alone by a test. A load reports
 * how it went, and that result decides whether later saves may write: a damaged file is first
 * moved aside, and one that has to stay in place is not written again. Failures are looked for in
 * the log and in eng::RunFaults, successful writes in written_.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "data/binary_file.h"
#include "data/game_save_info.h"
#include "data/json_data_mgr.h"
#include "data/nrbf_string_file.h"
#include "data/save_file_events.h"
#include "data/user_info.h"
#include "data_test_support.h"
#include "engine/platform/run_faults.h"
#include "tests/platform/unreadable_files.h"

namespace {

std::string container(const std::string& text) {
    return NrbfStringFile::encode(text);
}

// A data manager on the shipped tables and a fresh data folder, on an English device.
class SaveFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        set_device_locale("en_US.UTF-8");
        // The listener captures this, so TearDown has to remove it before the fixture is
        // destroyed; a later write would otherwise call into a dead object.
        SaveFileEvents::on_written([this](const std::string& name) { written_.push_back(name); });
        eng::RunFaults::clear();
    }
    void TearDown() override {
        SaveFileEvents::on_written({});
        eng::RunFaults::clear();
        // The singleton outlives a test unless it is released, and the next test would then start
        // from this one's records.
        JsonDataMgr::release_instance();
    }

    // The folder in which BinaryFile resolves file names. As a member it exists before SetUp runs
    // and until TearDown is done.
    TempDataDir dir_;
    // Names of the files written so far, in the order of the writes.
    std::vector<std::string> written_;
};

}  // namespace

TEST_F(SaveFilesTest, FirstStartCreatesBothFilesByteForByte) {
    JsonDataMgr::create_instance();
    // The length 22 is given because the literal starts with a zero byte; without it the string
    // would be empty.
    const std::string head = std::string(
        "\x00\x01\x00\x00\x00\xFF\xFF\xFF\xFF\x01\x00\x00\x00"
        "\x00\x00\x00\x00\x06\x01\x00\x00\x00",
        22);
    // The length byte has a literal of its own: in "\x0F0" the digit after it would be read as
    // part of the hex escape. 0x0F is 15, the length of the text, and 0x1B below is 27.
    EXPECT_EQ(dir_.read("usr_0.bytes"), head + "\x0F" + "0,0,0,0,0,0,0,0" + "\x0B");
    EXPECT_EQ(dir_.read("game_0.bytes"), head + "\x1B" + "0,0,0,0,0,10,1,Skin|1|1,0,0" + "\x0B");
    EXPECT_EQ(written_, (std::vector<std::string>{"usr_0.bytes", "game_0.bytes"}));
    // Exactly these two files: no temporary file of the save may remain.
    EXPECT_EQ(dir_.file_names(), (std::vector<std::string>{"game_0.bytes", "usr_0.bytes"}));
}

TEST_F(SaveFilesTest, DeviceLanguageGoesIntoANewGameRecord) {
    set_device_locale("fr_FR.UTF-8");
    JsonDataMgr::create_instance();
    EXPECT_EQ(JsonDataMgr::inst_->game_.langage(), 14);
    EXPECT_EQ(NrbfStringFile::decode(dir_.read("game_0.bytes"), nullptr),
              "0,0,0,0,0,14,1,Skin|1|1,0,0");
}

TEST_F(SaveFilesTest, ExistingFilesLoadUnchangedAndAreNotRewritten) {
    const std::string usr = container("3000000000,1234.5,7,3,2,1,4,5");
    const std::string game = container("1,0,1,0,1,23,-1,Skin|3|1|4|7,1,2");
    dir_.write("usr_0.bytes", usr);
    dir_.write("game_0.bytes", game);
    // The time catches a rewrite with the same bytes, which comparing contents would miss.
    const auto usr_time = std::filesystem::last_write_time(dir_.path() / "usr_0.bytes");

    JsonDataMgr::create_instance();
    const JsonDataMgr& mgr = *JsonDataMgr::inst_;
    EXPECT_EQ(mgr.user_.gold(), 3000000000LL);
    EXPECT_EQ(mgr.user_.best_dist(), 1234.5f);
    EXPECT_EQ(mgr.user_.data_.reserved_cnt_, 7);
    EXPECT_EQ(mgr.user_.level(), 5);
    EXPECT_EQ(mgr.game_.select_skin(), -1);
    EXPECT_EQ(mgr.game_.skin_list(), (std::vector<int>{1, 4, 7}));
    EXPECT_EQ(mgr.game_.langage(), 23);  // the stored language wins over the device's
    EXPECT_TRUE(mgr.game_.is_eula_agree());
    EXPECT_TRUE(written_.empty());
    EXPECT_EQ(dir_.read("usr_0.bytes"), usr);
    EXPECT_EQ(dir_.read("game_0.bytes"), game);
    EXPECT_EQ(std::filesystem::last_write_time(dir_.path() / "usr_0.bytes"), usr_time);
}

TEST_F(SaveFilesTest, SavedRecordsReadBackEqual) {
    JsonDataMgr::create_instance();
    JsonDataMgr& mgr = *JsonDataMgr::inst_;
    // Gives 2147483653, past the int range, so the sum and the saved text both have to keep 64
    // bits.
    mgr.user_.add_gold(2147483648LL + 5);
    mgr.user_.set_best_dist(1234.5f);
    mgr.user_.set_speed_lv(3);
    mgr.game_.set_select_skin(-1);
    mgr.game_.add_skin(9);
    mgr.game_.set_is_sound_off(true);
    ASSERT_TRUE(mgr.user_.save_user_info());
    ASSERT_TRUE(mgr.game_.save_game_info());
    EXPECT_EQ(NrbfStringFile::decode(dir_.read("usr_0.bytes"), nullptr),
              "2147483653,1234.5,0,3,0,0,0,0");

    // Fresh objects have nothing but the files to take their values from, so equal data proves the
    // round trip.
    UserInfo user(&mgr);
    GameSaveInfo game;
    EXPECT_EQ(user.load_data(), SaveRecordFile::eLoadResult::kLoaded);
    EXPECT_EQ(game.load_data(10), SaveRecordFile::eLoadResult::kLoaded);
    EXPECT_EQ(user.data_, mgr.user_.data_);
    EXPECT_EQ(game.data_, mgr.game_.data_);
    EXPECT_EQ(game.select_skin(), -1);
}

// The first three cases and the empty file fail as containers; the two in between are sound
// containers whose text is not a readable record. All end the same way: old bytes under .bad,
// defaults in memory and on disk.
TEST_F(SaveFilesTest, DamagedFilesAreSetAsideReportedAndReplacedByDefaults) {
    const struct {
        const char* what;
        std::string usr;
    } cases[] = {
        {"not a container", "0,0,0,0,0,0,0,0"},
        {"truncated container", container("5,0,0,0,0,0,0,0").substr(0, 20)},
        {"wrong record type", "\x01" + container("5,0,0,0,0,0,0,0").substr(1)},
        {"too few pieces", container("5,0,0,0")},
        {"piece not a number", container("5,far,0,0,0,0,0,0")},
        {"empty file", ""},
    };
    for (const auto& c : cases) {
        // A folder for each case, so that the .bad file of the case before does not push this one
        // to another name.
        TempDataDir dir;
        dir.write("usr_0.bytes", c.usr);
        LogCapture log;
        UserInfo user;
        EXPECT_EQ(user.load_data(), SaveRecordFile::eLoadResult::kSetAside) << c.what;
        EXPECT_EQ(user.data_, SaveData{}) << c.what;
        EXPECT_EQ(dir.read("usr_0.bytes.bad"), c.usr) << c.what;
        EXPECT_EQ(NrbfStringFile::decode(dir.read("usr_0.bytes"), nullptr), "0,0,0,0,0,0,0,0");
        // Must stop the test when there is no error, because front() on an empty list is
        // undefined.
        ASSERT_FALSE(log.errors().empty()) << c.what;
        EXPECT_NE(log.errors().front().find("usr_0.bytes"), std::string::npos) << log.all();
        EXPECT_NE(log.errors().front().find("usr_0.bytes.bad"), std::string::npos) << log.all();
    }
}

// A number is added when the plain .bad name is taken, so the earlier file keeps its contents and
// the new one becomes .bad1.
TEST_F(SaveFilesTest, AnEarlierSetAsideFileIsNeverOverwritten) {
    dir_.write("game_0.bytes.bad", "first");
    dir_.write("game_0.bytes", "second");
    GameSaveInfo game;
    LogCapture log;
    EXPECT_EQ(game.load_data(10), SaveRecordFile::eLoadResult::kSetAside);
    EXPECT_EQ(dir_.read("game_0.bytes.bad"), "first");
    EXPECT_EQ(dir_.read("game_0.bytes.bad1"), "second");
    EXPECT_EQ(game.data_.skin_list_, std::vector<int>{1});
    EXPECT_EQ(NrbfStringFile::decode(dir_.read("game_0.bytes"), nullptr),
              "0,0,0,0,0,10,1,Skin|1|1,0,0");
}

TEST_F(SaveFilesTest, FailedWritesReportAndKeepTheOldFile) {
    // A folder standing where the file should be cannot be replaced by a file.
    std::filesystem::create_directory(dir_.path() / "usr_0.bytes");
    LogCapture log;
    UserInfo user;
    EXPECT_FALSE(user.save_user_info());
    // The listener hears of finished writes only, so a failed save must not reach it.
    EXPECT_TRUE(written_.empty());
    ASSERT_FALSE(log.errors().empty());
    EXPECT_NE(log.errors().front().find("usr_0.bytes"), std::string::npos) << log.all();
    // The game plays on, and the run ends reporting it.
    ASSERT_EQ(eng::RunFaults::all().size(), 1u);
    EXPECT_NE(eng::RunFaults::all()[0].find("usr_0.bytes"), std::string::npos);
}

TEST_F(SaveFilesTest, ADamagedFileThatCannotBeSetAsideIsNeverOverwritten) {
    // Takes .bad and .bad1 to .bad999, the 1000 names a damaged file can be moved to, so that
    // setting aside fails.
    for (int n = 0; n < 1000; ++n)
        dir_.write(n == 0 ? "usr_0.bytes.bad" : "usr_0.bytes.bad" + std::to_string(n), "older");
    dir_.write("usr_0.bytes", "damaged");
    LogCapture log;
    UserInfo user;
    EXPECT_EQ(user.load_data(), SaveRecordFile::eLoadResult::kLeftInPlace);
    EXPECT_EQ(user.data_, SaveData{});
    // The record now differs from the defaults, and saving is still refused: the object remembers
    // that its load left the file in place.
    user.add_gold(50);
    EXPECT_FALSE(user.save_user_info());
    EXPECT_FALSE(user.save_user_info());
    EXPECT_EQ(dir_.read("usr_0.bytes"), "damaged");
    EXPECT_TRUE(written_.empty());
    // One line says so, however often the game tries to save.
    const auto about_file = std::count_if(
        log.errors().begin(), log.errors().end(),
        [](const std::string& e) { return e.find("usr_0.bytes") != std::string::npos; });
    EXPECT_EQ(about_file, 1) << log.all();
    EXPECT_EQ(eng::RunFaults::all().size(), 1u);
}

TEST_F(SaveFilesTest, FilesThatCannotBeReadAreLeftAsTheyAreAndNeverWritten) {
    for (const UnreadableFile& u : unreadable_files()) {
        TempDataDir dir;
        // Faults pile up across the whole run, and each pass expects exactly one of its own.
        eng::RunFaults::clear();
        // Not every system or user can make each kind of unreadable file; a kind that cannot be
        // made is skipped and does not fail the test.
        if (!u.make(dir.path() / "game_0.bytes")) {
            std::printf("skipped: %s cannot be made here\n", u.what);
            continue;
        }
        // The contents cannot be read for comparison, so what stands at the path is compared
        // instead.
        const std::string before = file_kind(dir.path() / "game_0.bytes");
        LogCapture log;
        GameSaveInfo game;
        EXPECT_EQ(game.load_data(10), SaveRecordFile::eLoadResult::kLeftInPlace) << u.what;
        EXPECT_EQ(game.data_.skin_list_, std::vector<int>{1}) << u.what;
        game.add_skin(4);
        EXPECT_FALSE(game.save_game_info()) << u.what;
        EXPECT_EQ(file_kind(dir.path() / "game_0.bytes"), before) << u.what;
        // A file that could not be read is not known to be damaged, so it is not moved aside
        // either.
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "game_0.bytes.bad")) << u.what;
        ASSERT_EQ(log.errors().size(), 1u) << u.what << ": " << log.all();
        EXPECT_NE(log.errors()[0].find("game_0.bytes"), std::string::npos) << log.all();
        // The message has to give the reason as well as the file, so that the player's problem can
        // be told from the log.
        EXPECT_NE(log.errors()[0].find(u.cause), std::string::npos) << log.all();
        EXPECT_EQ(eng::RunFaults::all().size(), 1u) << u.what;
    }
}

// A leftover is named after its file, with a dot in front and .tmp- and a suffix behind. It is
// removed whether the real file exists, as for usr_0, or not, as for game_0, and its contents are
// not loaded.
TEST_F(SaveFilesTest, LeftoversOfAnInterruptedSaveAreRemovedAtLoad) {
    const std::string usr = container("12,0,0,0,0,0,0,0");
    dir_.write("usr_0.bytes", usr);
    dir_.write(".usr_0.bytes.tmp-Q1w2E3", usr.substr(0, 9));
    dir_.write(".game_0.bytes.tmp-Q1w2E3", "");
    JsonDataMgr::create_instance();
    EXPECT_EQ(JsonDataMgr::inst_->user_.gold(), 12);
    EXPECT_EQ(dir_.file_names(), (std::vector<std::string>{"game_0.bytes", "usr_0.bytes"}));
}

// Separators and ".." would lead out of the data folder. The backslash is refused on every
// platform, not just where it separates folders.
TEST_F(SaveFilesTest, FileNamesMustBePlain) {
    for (const char* name : {"", "..", "../usr_0", "a/b", "a\\b"}) {
        EXPECT_FALSE(BinaryFile::path_of(name).has_value()) << name;
    }
    EXPECT_EQ(BinaryFile::path_of("usr_0"), dir_.path() / "usr_0.bytes");
    // Loading under a refused name gives the same status as a file that is not there.
    EXPECT_EQ(BinaryFile::LoadBinaryData("").status_, BinaryLoadResult::eStatus::kMissing);
}
