// The real binary on a data folder: first start creates both records, damaged ones are kept
// aside, existing ones are left alone, files it cannot read are never replaced, a folder in use
// by another game is refused, and saves that fail end the run with exit code 1.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "child_process.h"
#include "platform/temp_folder.h"
#include "platform/unreadable_files.h"

namespace {

// Both run helpers below pass this, so their runs do not take the language of the machine the
// tests run on. The runs inside private mounts go without it.
const std::map<std::string, std::string> kEnglishDevice = {{"LANG", "en_US.UTF-8"},
                                                           {"LANGUAGE", ""}};

// One text wrapped as the save files wrap it: header, string record, message end.
std::string container_by_hand(const std::string& text) {
    // The explicit 22 is needed because the literal starts with a zero byte and holds more of
    // them: a plain C string would end at once and the head would be empty.
    const std::string head(
        "\x00\x01\x00\x00\x00\xFF\xFF\xFF\xFF\x01\x00\x00\x00\x00\x00\x00\x00\x06\x01\x00\x00\x00",
        22);
    // The length takes one byte, which suits only texts of up to 127 characters, since the NRBF
    // format spreads longer lengths over several bytes. "0,0,0,0,0,0,0,0" has 15 characters, so
    // its length byte is 0x0F and the file is 22 + 1 + 15 + 1 = 39 bytes.
    return head + static_cast<char>(text.size()) + text + "\x0B";
}

// Five frames without a player: enough for tests of what the start does to the folder, and the run
// ends by itself.
RunResult run_on(const std::filesystem::path& data) {
    return run_skiffrun({"--headless", "--frames", "5", "--data-dir", data.string()},
                        kEnglishDevice);
}

// A whole first run with its payout: the records are saved on the way.
const std::vector<std::string> kOneRun = {"--headless", "--frames", "780", "--bot", "ok"};

// For tests in which a save has to be attempted during play. The arguments are copied first
// because kOneRun is shared with the private-mount runs.
RunResult play_run_on(const std::filesystem::path& data) {
    std::vector<std::string> args = kOneRun;
    args.insert(args.end(), {"--data-dir", data.string()});
    return run_skiffrun(args, kEnglishDevice);
}

bool has_part(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Runs one game inside a private mount namespace (no privileges needed) after `mount_script`
// ran there with $1 = the data folder; nothing when this system has no user namespaces.
std::optional<std::pair<int, std::string>> play_in_private_mounts(const std::filesystem::path& data,
                                                                  const std::string& mount_script) {
    // A trial with a command that does nothing tells a system without user namespaces from a game
    // that fails: the first gives nullopt, the second an exit code.
    if (ChildProcess({"unshare", "-rm", "true"}).wait().exit_code != 0) return std::nullopt;
    // After the script, "sh" becomes $0, the data folder $1, and the binary with its arguments the
    // rest. The shift drops the folder, so "$@" is exactly the game's command line. Because of
    // exec the exit code is the game's own, and the && chain keeps the game from starting when a
    // mount fails. The mounts exist only in the new namespace and vanish with it.
    std::vector<std::string> argv = {
        "unshare", "-rm",         "sh",           "-c", mount_script + " && shift && exec \"$@\"",
        "sh",      data.string(), SKIFFRUN_BINARY};
    argv.insert(argv.end(), kOneRun.begin(), kOneRun.end());
    argv.insert(argv.end(), {"--data-dir", data.string()});
    const RunResult game = ChildProcess(argv).wait();
    return std::make_pair(game.exit_code, game.err);
}

TEST(SaveFilesRun, FirstStartCreatesBothRecordsByteForByte) {
    TempFolder dir;
    // The folder is not created here, so the game has to make it as well as the records.
    const auto data = dir / "data";
    const RunResult r = run_on(data);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(TempFolder::read(data / "usr_0.bytes"), container_by_hand("0,0,0,0,0,0,0,0"));
    EXPECT_EQ(TempFolder::read(data / "game_0.bytes"),
              container_by_hand("0,0,0,0,0,10,1,Skin|1|1,0,0"));
}

TEST(SaveFilesRun, ExistingRecordsLoadAndAreNotRewritten) {
    TempFolder dir;
    const auto data = dir / "data";
    std::filesystem::create_directories(data);
    // The values differ from those of a new player, so a reset would show in the comparison.
    // 3000000000 does not fit a signed 32-bit integer, and 1234.5 has a fraction.
    const std::string usr = container_by_hand("3000000000,1234.5,7,3,2,1,4,5");
    const std::string game = container_by_hand("1,0,1,0,0,14,3,Skin|1|3,1,6");
    // The stream is a temporary, closed at the end of the statement, so the bytes are in the file
    // before the game starts.
    std::ofstream(data / "usr_0.bytes", std::ios::binary) << usr;
    std::ofstream(data / "game_0.bytes", std::ios::binary) << game;
    const auto before = std::filesystem::last_write_time(data / "usr_0.bytes");

    const RunResult r = run_on(data);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(TempFolder::read(data / "usr_0.bytes"), usr);
    EXPECT_EQ(TempFolder::read(data / "game_0.bytes"), game);
    // Equal bytes alone would also pass if the game wrote the same record again; the unchanged
    // write time rules that out.
    EXPECT_EQ(std::filesystem::last_write_time(data / "usr_0.bytes"), before);
}

TEST(SaveFilesRun, ADamagedRecordIsKeptAsideReportedAndTheGameStarts) {
    TempFolder dir;
    const auto data = dir / "data";
    std::filesystem::create_directories(data);
    std::ofstream(data / "usr_0.bytes", std::ios::binary) << "not a save file";

    const RunResult r = run_on(data);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    // The damaged bytes move to the .bad name unchanged, while a new player's record takes the old
    // name. Unlike a file that cannot be read, this still ends with exit code 0.
    EXPECT_EQ(TempFolder::read(data / "usr_0.bytes.bad"), "not a save file");
    EXPECT_EQ(TempFolder::read(data / "usr_0.bytes"), container_by_hand("0,0,0,0,0,0,0,0"));
    EXPECT_NE(r.err.find("usr_0.bytes"), std::string::npos) << r.err;
}

TEST(SaveFilesRun, ARecordThatCannotBeReadIsLeftAsItIsAndTheRunEndsInError) {
    for (const UnreadableFile& u : unreadable_files()) {
        TempFolder dir;
        const auto data = dir / "data";
        std::filesystem::create_directories(data);
        // Some kinds cannot be made on every system. Those are passed over with a note, and the
        // remaining kinds are still tested.
        if (!u.make(data / "usr_0.bytes")) {
            std::printf("skipped: %s cannot be made here\n", u.what);
            continue;
        }
        // The content cannot be compared when the file is unreadable, so its kind before and after
        // the run stands in for it.
        const std::string before = file_kind(data / "usr_0.bytes");
        // A whole run with a payout gives the game reason to save, which is when it could replace
        // the unreadable file.
        const RunResult r = play_run_on(data);
        EXPECT_EQ(r.exit_code, 1) << u.what << ": " << r.err;
        EXPECT_TRUE(has_part(r.err, "usr_0.bytes")) << r.err;
        EXPECT_TRUE(has_part(r.err, u.cause)) << u.what << ": " << r.err;
        EXPECT_EQ(file_kind(data / "usr_0.bytes"), before) << u.what;
        EXPECT_FALSE(std::filesystem::exists(data / "usr_0.bytes.bad")) << u.what;
        // The other record is not held back.
        EXPECT_EQ(file_kind(data / "game_0.bytes"), "file") << u.what;
    }
}

TEST(SaveFilesRun, ADamagedRecordThatCannotBeSetAsideIsNeverOverwritten) {
    TempFolder dir;
    const auto data = dir / "data";
    std::filesystem::create_directories(data);
    // Takes the names usr_0.bytes.bad, then usr_0.bytes.bad1 to usr_0.bytes.bad999: 1000 in all,
    // the first without a number. With these occupied the game must report that it found no place
    // for the damaged record, and leave it where it is.
    for (int n = 0; n < 1000; ++n) {
        std::ofstream(data / (n == 0 ? "usr_0.bytes.bad" : "usr_0.bytes.bad" + std::to_string(n)))
            << "older";
    }
    std::ofstream(data / "usr_0.bytes", std::ios::binary) << "not a save file";

    const RunResult r = play_run_on(data);
    EXPECT_EQ(r.exit_code, 1) << r.err;
    EXPECT_EQ(TempFolder::read(data / "usr_0.bytes"), "not a save file");
    EXPECT_TRUE(has_part(r.err, "could not be set aside")) << r.err;
}

TEST(SaveFilesRun, LeftoversOfAnInterruptedSaveAreRemovedAtTheNextStart) {
    TempFolder dir;
    const auto data = dir / "data";
    std::filesystem::create_directories(data);
    // One leftover for each of the two records and one for the preferences, each with a leading
    // dot and six characters after "tmp-". The suffixes mix letters and digits, so the cleanup
    // cannot depend on one fixed name.
    const std::vector<std::string> leftovers = {
        ".usr_0.bytes.tmp-a1B2c3", ".game_0.bytes.tmp-Zz9y8X", ".prefs.json.tmp-000000"};
    for (const auto& name : leftovers) std::ofstream(data / name) << "half";

    const RunResult r = run_on(data);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    for (const auto& name : leftovers) EXPECT_FALSE(std::filesystem::exists(data / name)) << name;
}

TEST(SaveFilesRun, ASecondGameOnAFolderInUseRefusesToStart) {
    TempFolder dir;
    const auto data = dir / "data";
    // The first game plays until it is killed.
    ChildProcess first(skiffrun_command({"--headless", "--data-dir", data.string()}));
    // The message is evaluated only when the assertion fails. Otherwise wait() would block, since
    // this game has no frame limit.
    ASSERT_TRUE(first.started()) << first.wait().err;
    // Its records exist once it is past taking the folder.
    first.wait_until([&] { return std::filesystem::exists(data / "game_0.bytes"); });
    // The result of wait_until is not used, so the file is checked again before anything relies on
    // it.
    ASSERT_TRUE(std::filesystem::exists(data / "game_0.bytes")) << first.err();
    const std::string usr = TempFolder::read(data / "usr_0.bytes");

    // A whole run is asked for, so a second game that wrongly started would get as far as its
    // payout and change the record compared below.
    const RunResult second = play_run_on(data);
    EXPECT_EQ(second.exit_code, 1) << second.err;
    EXPECT_TRUE(has_part(second.err, "in use by another running game")) << second.err;
    EXPECT_EQ(TempFolder::read(data / "usr_0.bytes"), usr);

    // A killed game holds nothing.
    first.kill_now();
    const RunResult third = run_on(data);
    EXPECT_EQ(third.exit_code, 0) << third.err;
}

TEST(SaveFilesRun, APreferencesFileThatCannotBeReadNeitherStopsTheGameNorIsReplaced) {
    for (const UnreadableFile& u : unreadable_files()) {
        TempFolder dir;
        const auto data = dir / "data";
        std::filesystem::create_directories(data);
        if (!u.make(data / "prefs.json")) {
            std::printf("skipped: %s cannot be made here\n", u.what);
            continue;
        }
        const std::string before = file_kind(data / "prefs.json");
        // Five frames are enough here: the unreadable preferences already turn the exit code to 1
        // without a payout.
        const RunResult r = run_on(data);
        EXPECT_EQ(r.exit_code, 1) << u.what << ": " << r.err;
        EXPECT_TRUE(has_part(r.err, "prefs.json")) << r.err;
        EXPECT_TRUE(has_part(r.err, u.cause)) << u.what << ": " << r.err;
        EXPECT_EQ(file_kind(data / "prefs.json"), before) << u.what;
        EXPECT_FALSE(std::filesystem::exists(data / "prefs.json.bad")) << u.what;
    }
}

TEST(SaveFilesRun, AnOversizedPreferencesFileIsSetAsideUnread) {
    TempFolder dir;
    const auto data = dir / "data";
    std::filesystem::create_directories(data);
    // 2 << 20 is 2097152 spaces, and with the 11 characters around them the file has 2097163
    // bytes. It is well-formed JSON, so its size is the only reason to set it aside.
    const std::string big = "{\"pad\": \"" + std::string(2 << 20, ' ') + "\"}";
    std::ofstream(data / "prefs.json") << big;

    const RunResult r = run_on(data);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(TempFolder::read(data / "prefs.json.bad"), big);
    EXPECT_TRUE(has_part(r.err, "prefs.json")) << r.err;
}

TEST(SaveFilesRun, ARunWhoseSavesAllFailedExitsWithCode1) {
    // The folder is first bound onto itself because a read-only remount needs a mount point, and
    // this way it covers that folder alone. For the full disk, head asks for 1 MB on a 64 KB tmpfs
    // and fails when the space is gone; the closing "true" hides that failure from the && chain,
    // so the game still starts.
    const struct {
        const char* what;
        const char* mount_script;
    } cases[] = {
        {"read-only folder", "mount --bind \"$1\" \"$1\" && mount -o remount,bind,ro \"$1\""},
        {"full disk",
         "mount -t tmpfs -o size=64k tmpfs \"$1\" && "
         "{ head -c 1M /dev/zero > \"$1/fill\" 2>/dev/null; true; }"},
    };
    for (const auto& c : cases) {
        TempFolder dir;
        const auto data = dir / "data";
        // A mount needs an existing folder, so this one cannot be left for the game to create.
        std::filesystem::create_directories(data);
        const auto result = play_in_private_mounts(data, c.mount_script);
        // Skips the whole test, not just this case, because the other case needs the same
        // namespaces.
        if (!result) GTEST_SKIP() << "no user namespaces here";
        const auto& [code, err] = *result;
        EXPECT_EQ(code, 1) << c.what << ": " << err;
        EXPECT_TRUE(has_part(err, "Save failed - usr_0.bytes")) << c.what << ": " << err;
        EXPECT_TRUE(has_part(err, "Preferences not saved")) << c.what << ": " << err;
    }
}

}  // namespace
