/*
 * Takes a non-blocking exclusive flock on a file in the data folder and keeps its descriptor in
 * fd_ until release. Only a lock already held makes acquire return false. When the file cannot be
 * opened or locked for another reason, it warns and returns true, and held() then stays false.
 */
#include "engine/platform/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/platform/log.h"

namespace eng {

bool DataFolderLock::acquire(const std::filesystem::path& folder, std::string* error) {
    // Closes the descriptor of an earlier acquire, which would leak when fd_ is overwritten.
    release();
    const std::filesystem::path file = folder / FILE_NAME;
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    // A read-only folder still lets us lock a lock file another game made there.
    if (fd < 0 && errno != ELOOP) fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        Log::warning("Data folder {0} not locked: cannot open {1}: {2}", folder.string(), FILE_NAME,
                     std::strerror(errno));
        return true;
    }
    int rc = 0;
    while ((rc = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (rc == 0) {
        fd_ = fd;
        return true;
    }
    // close may change errno, so the cause is kept first.
    const int err = errno;
    ::close(fd);
    if (err == EWOULDBLOCK) {
        if (error) {
            *error = "Data folder " + folder.string() +
                     " is in use by another running game; close it or pass another --data-dir";
        }
        return false;
    }
    Log::warning("Data folder {0} not locked: {1}", folder.string(), std::strerror(err));
    return true;
}

void DataFolderLock::release() {
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
}

}  // namespace eng
