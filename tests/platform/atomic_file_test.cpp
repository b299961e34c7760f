/*
 * Checks that an atomic write leaves either the whole new content or the untouched earlier file,
 * and no temporary beside it. Each test works in its own TempFolder and counts directory entries
 * afterwards, since a stray temporary would show up as an extra one. The last test covers the
 * clean-up of temporaries that an interrupted write left behind.
 */
#include "engine/platform/atomic_file.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "temp_folder.h"
#include "write_blocker.h"

namespace {

// Counts names starting with a dot too, but does not descend into subfolders.
size_t entries_in(const std::filesystem::path& folder) {
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder),
                                             std::filesystem::directory_iterator()));
}

TEST(AtomicFile, CreatesThenReplacesWholeFileWithoutLeftovers) {
    TempFolder dir;
    const auto file = dir / "game_0.bytes";
    std::string error;
    ASSERT_TRUE(eng::write_file_atomically(file, "first version, longer", &error)) << error;
    // Shorter than the first content, 7 bytes after 21, so an overwrite in place would leave a
    // tail. The explicit length carries the zero byte, where a plain literal would stop at "se".
    ASSERT_TRUE(eng::write_file_atomically(file, std::string("se\0cond", 7), &error)) << error;
    EXPECT_EQ(TempFolder::read(file), std::string("se\0cond", 7));
    EXPECT_EQ(entries_in(dir.path()), 1u);
}

TEST(AtomicFile, FailedWriteKeepsTheEarlierFileAndLeavesNoTemporary) {
    TempFolder dir;
    const auto file = dir.write("usr_0.bytes", "earlier");
    std::string error;
    {
        WriteBlocker blocked(dir.path());
        EXPECT_FALSE(eng::write_file_atomically(file, std::string(4096, 'x'), &error));
    }
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(TempFolder::read(file), "earlier");
    EXPECT_EQ(entries_in(dir.path()), 1u);
}

TEST(AtomicFile, ReportsTargetsItCannotReplace) {
    TempFolder dir;
    std::filesystem::create_directories(dir / "taken" / "inside");
    // One target has no parent folder, the other is a folder with something in it.
    for (const auto& target : {dir / "no_such_folder" / "f", dir / "taken"}) {
        std::string error;
        EXPECT_FALSE(eng::write_file_atomically(target, "data", &error)) << target;
        EXPECT_FALSE(error.empty()) << target;
    }
    EXPECT_TRUE(std::filesystem::is_directory(dir / "taken" / "inside"));
    EXPECT_EQ(entries_in(dir.path()), 1u);
}

}  // namespace

namespace {

TEST(AtomicFile, LeftoversOfAnInterruptedWriteAreRemovedAndNothingElse) {
    TempFolder dir;
    const auto file = dir.write("usr_0.bytes", "kept");
    dir.write(".usr_0.bytes.tmp-a1B2c3", "half");
    dir.write(".usr_0.bytes.tmp-Zz9999", "half");
    // Near misses: another file's temporary, a suffix of seven characters instead of six, a name
    // without the leading dot, and the file itself.
    const std::vector<std::string> kept = {".game_0.bytes.tmp-a1B2c3", ".usr_0.bytes.tmp-long123",
                                           "usr_0.bytes.tmp-a1B2c3", "usr_0.bytes"};
    for (const auto& name : kept) {
        // The file already exists with "kept", which the last check reads back, so it must not be
        // overwritten here.
        if (!std::filesystem::exists(dir / name)) dir.write(name, "other");
    }
    // "folder" has six letters like a real suffix, so only being a directory spares it.
    std::filesystem::create_directory(dir / ".usr_0.bytes.tmp-folder");
    EXPECT_EQ(eng::remove_leftover_temporaries(file), 2);
    for (const auto& name : kept) EXPECT_TRUE(std::filesystem::exists(dir / name)) << name;
    EXPECT_TRUE(std::filesystem::is_directory(dir / ".usr_0.bytes.tmp-folder"));
    EXPECT_FALSE(std::filesystem::exists(dir / ".usr_0.bytes.tmp-a1B2c3"));
    EXPECT_EQ(TempFolder::read(file), "kept");
}

}  // namespace
