/*
 * Replaces a file so that its name refers to either the old content or the complete new one.
 * write_atomically fills and flushes a temporary beside the target, renames it over the target,
 * then flushes the folder. Renaming before the data is flushed could leave an incomplete file
 * after a crash.
 */
#include "data/save_file_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace {

// Reads errno, so it must run before any call that could overwrite it.
bool fail(std::string* error, const std::string& what) {
    if (error) *error = what + ": " + std::strerror(errno);
    return false;
}

bool write_all(int fd, std::string_view bytes) {
    // write may take just part of the bytes, so the loop goes on with the rest.
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

bool sync_folder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

bool SaveFileWriter::write_atomically(const std::filesystem::path& path, std::string_view bytes,
                                      std::string* error) {
    const std::filesystem::path folder =
        path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    // The temporary sits in the target's folder because rename cannot cross file systems.
    std::string pattern = path.string() + ".tmp.XXXXXX";
    // mkostemp replaces the six X in place, so it needs a writable, null-terminated buffer.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');

    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return fail(error, "cannot create a temporary file next to " + path.string());
    const std::string temp(name.data());

    const auto abandon = [&](const std::string& what) {
        const bool r = fail(error, what);
        // Kept so that the clean-up calls do not hide the original errno from the caller.
        const int saved = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        errno = saved;
        return r;
    };
    if (!write_all(fd, bytes)) return abandon("cannot write " + temp);
    if (::fsync(fd) != 0) return abandon("cannot flush " + temp);
    // abandon is not used from here on: it would close fd a second time, when the number might
    // already belong to another file.
    if (::close(fd) != 0) {
        const bool r = fail(error, "cannot close " + temp);
        ::unlink(temp.c_str());
        return r;
    }
    // Once this succeeds the new content is in place, even if the folder flush below fails and the
    // method returns false.
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const bool r = fail(error, "cannot replace " + path.string());
        ::unlink(temp.c_str());
        return r;
    }
    // The rename is only durable once the folder entry is on disk.
    if (!sync_folder(folder)) return fail(error, "cannot flush folder " + folder.string());
    return true;
}
