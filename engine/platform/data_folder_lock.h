// Keeps a second game off a data folder in use: both would write the same save files and the
// last writer would silently win. An advisory lock on a file in the folder, held while this
// object lives; the system drops it when the process ends, however it ends.
#pragma once

#include <filesystem>
#include <string>

namespace eng {

class DataFolderLock {
public:
    static constexpr const char* FILE_NAME = ".skiffrun.lock";

    DataFolderLock() = default;
    ~DataFolderLock() { release(); }
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // False with the reason in *error when another process holds the folder. A folder where
    // the lock file cannot be made (read-only) is used unlocked, with a warning: nothing can be
    // saved there anyway.
    bool acquire(const std::filesystem::path& folder, std::string* error);
    void release();
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace eng
