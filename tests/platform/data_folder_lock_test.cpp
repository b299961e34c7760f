/*
 * Checks that a data folder has one holder at a time, and that a folder which cannot be locked is
 * still usable.
 */
#include "engine/platform/data_folder_lock.h"

#include <gtest/gtest.h>

#include <string>

#include "temp_folder.h"

namespace {

using eng::DataFolderLock;

TEST(DataFolderLock, OneHolderPerFolderUntilReleased) {
    TempFolder dir, other;
    DataFolderLock first, second, elsewhere;
    std::string error;
    ASSERT_TRUE(first.acquire(dir.path(), &error)) << error;
    EXPECT_TRUE(first.held());

    // Both locks live in one process, so the refusal must work between objects, not just between
    // processes.
    EXPECT_FALSE(second.acquire(dir.path(), &error));
    EXPECT_FALSE(second.held());
    EXPECT_NE(error.find(dir.path().string()), std::string::npos) << error;
    EXPECT_NE(error.find("in use"), std::string::npos) << error;
    EXPECT_TRUE(elsewhere.acquire(other.path(), &error)) << error;

    first.release();
    EXPECT_TRUE(second.acquire(dir.path(), &error)) << error;
}

TEST(DataFolderLock, AFolderWhereNoLockFileCanBeMadeIsUsedUnlocked) {
    TempFolder dir;
    // A link is never followed to make a lock file elsewhere; the game still starts.
    std::filesystem::create_symlink(dir / "elsewhere", dir / DataFolderLock::FILE_NAME);
    DataFolderLock lock;
    std::string error;
    // Success does not mean locked: acquire() returns true here while held() is false, so a caller
    // who needs exclusivity must ask held().
    EXPECT_TRUE(lock.acquire(dir.path(), &error));
    EXPECT_FALSE(lock.held());
    EXPECT_FALSE(std::filesystem::exists(dir / "elsewhere"));
}

}  // namespace
