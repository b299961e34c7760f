/*
 * Checks how CheckedFile reads a file under a size cap and how it moves a damaged one out of the
 * way. Every read ends in a status, so missing, too large and unreadable stay distinct, and bytes
 * are compared only after a full read. set_aside renames to the first free ".bad" name, and gives
 * no path when none is left.
 */
#include "engine/platform/checked_file.h"

#include <gtest/gtest.h>

#include <string>

#include "temp_folder.h"
#include "unreadable_files.h"

namespace {

using eng::CheckedFile;
using eng::CheckedRead;

TEST(CheckedFile, ReadsWholeRegularFilesUpToTheCap) {
    TempFolder dir;
    const std::string bytes("a\0b\nc", 5);
    dir.write("exact", bytes);
    dir.write("over", bytes + "x");
    dir.write("empty", "");

    const CheckedRead exact = CheckedFile::read(dir / "exact", bytes.size());
    EXPECT_EQ(exact.status_, CheckedRead::eStatus::kRead);
    EXPECT_EQ(exact.bytes_, bytes);
    EXPECT_EQ(CheckedFile::read(dir / "empty", 4).status_, CheckedRead::eStatus::kRead);
    // One byte over the cap, 6 against 5, gives no bytes at all rather than the first 5. Exactly 5
    // was still read above.
    const CheckedRead over = CheckedFile::read(dir / "over", bytes.size());
    EXPECT_EQ(over.status_, CheckedRead::eStatus::kTooLarge);
    EXPECT_TRUE(over.bytes_.empty());
    EXPECT_EQ(CheckedFile::read(dir / "absent", 4).status_, CheckedRead::eStatus::kMissing);
}

TEST(CheckedFile, AFileThatReportsNoSizeIsStillCapped) {
    // /proc files report 0 bytes and have more; the cap must hold on what is read.
    const CheckedRead r = CheckedFile::read("/proc/self/status", 16);
    if (r.status_ == CheckedRead::eStatus::kMissing) GTEST_SKIP() << "no /proc";
    EXPECT_EQ(r.status_, CheckedRead::eStatus::kTooLarge);
}

TEST(CheckedFile, WhatCannotBeReadIsNamedWithItsCauseAndNeverBlocks) {
    for (const UnreadableFile& u : unreadable_files()) {
        TempFolder dir;
        // Some kinds cannot be made on every system; they are printed and passed over so that the
        // others still run.
        if (!u.make(dir / "f")) {
            std::printf("skipped: %s cannot be made here\n", u.what);
            continue;
        }
        const CheckedRead r = CheckedFile::read(dir / "f", 1 << 20);
        EXPECT_EQ(r.status_, CheckedRead::eStatus::kUnreadable) << u.what;
        EXPECT_NE(r.error_.find(u.cause), std::string::npos) << u.what << ": " << r.error_;
    }
}

TEST(CheckedFile, SetAsideTakesTheFirstFreeNameAndNeverReplacesOne) {
    TempFolder dir;
    dir.write("f.bad", "older");
    dir.write("f", "damaged");
    std::string error;
    // "f.bad" is taken, so numbering starts at 1.
    EXPECT_EQ(CheckedFile::set_aside(dir / "f", &error), dir / "f.bad1");
    EXPECT_EQ(TempFolder::read(dir / "f.bad"), "older");
    EXPECT_EQ(TempFolder::read(dir / "f.bad1"), "damaged");
    EXPECT_FALSE(std::filesystem::exists(dir / "f"));
}

TEST(CheckedFile, WithNoFreeNameTheFileStaysWhereItIs) {
    TempFolder dir;
    dir.write("f.bad", "0");
    // With "f.bad" this fills 1000 names, up to "f.bad999", the last one tried.
    for (int n = 1; n < 1000; ++n) dir.write("f.bad" + std::to_string(n), std::to_string(n));
    dir.write("f", "damaged");
    std::string error;
    EXPECT_FALSE(CheckedFile::set_aside(dir / "f", &error).has_value());
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(TempFolder::read(dir / "f"), "damaged");
    // The last candidate must not be sacrificed to make room.
    EXPECT_EQ(TempFolder::read(dir / "f.bad999"), "999");
}

}  // namespace
