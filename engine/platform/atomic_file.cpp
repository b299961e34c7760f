/*
 * Replaces whole files through a temporary sibling and cleans up siblings that an interrupted
 * write left behind. write_file_atomically fills, flushes and closes the temporary, renames it
 * over the target, flushes the folder and then tells the listener; that order is what makes the
 * swap durable. Writer and cleanup share temp_prefix and TEMP_RANDOM_CHARS, so both must agree on
 * the name format.
 */
#include "engine/platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace eng {
namespace {

constexpr const char* TEMP_SUFFIX = ".tmp-";
constexpr size_t TEMP_RANDOM_CHARS = 6;  // the XXXXXX of mkostemp

// "save.json" gives ".save.json.tmp-".
std::string temp_prefix(const std::filesystem::path& path) {
    return "." + path.filename().string() + TEMP_SUFFIX;
}

bool io_fail(std::string* error, std::string what, int err) {
    if (error) *error = what + ": " + std::strerror(err);
    return false;
}

bool write_all(int fd, std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // write may take only part: if 4 of 10 bytes go out, the next call starts at byte 4.
        done += static_cast<size_t>(n);
    }
    return true;
}

// A rename changes the folder, so the folder needs its own fsync to survive a power loss.
bool sync_folder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

std::function<void(const std::filesystem::path&)>& write_listener() {
    static std::function<void(const std::filesystem::path&)> listener;
    return listener;
}

}  // namespace

bool write_file_atomically(const std::filesystem::path& path, std::string_view bytes,
                           std::string* error) {
    // The temporary must share the target's folder, since rename cannot cross file systems.
    std::filesystem::path folder = path.parent_path();
    if (folder.empty()) folder = ".";
    const std::string pattern =
        (folder / (temp_prefix(path) + std::string(TEMP_RANDOM_CHARS, 'X'))).string();
    // mkostemp overwrites the X characters in place, so it needs a writable, null-terminated
    // buffer.
    std::vector<char> temp_name(pattern.begin(), pattern.end());
    temp_name.push_back('\0');

    const int fd = ::mkostemp(temp_name.data(), O_CLOEXEC);
    if (fd < 0)
        return io_fail(error, "cannot create a temporary file in " + folder.string(), errno);
    const std::string temp(temp_name.data());

    const auto abandon = [&](const std::string& what) {
        // Saved first, because close and unlink may overwrite errno.
        const int err = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        return io_fail(error, what, err);
    };
    if (!write_all(fd, bytes)) return abandon("cannot write " + temp);
    // mkostemp creates the file readable by its owner only.
    if (::fchmod(fd, 0644) != 0) return abandon("cannot set permissions on " + temp);
    // Data must reach the disk before the rename, or a crash could leave the new name on
    // incomplete contents.
    if (::fsync(fd) != 0) return abandon("cannot flush " + temp);
    if (::close(fd) != 0) {
        // abandon is not used here, as it would close the descriptor a second time.
        const int err = errno;
        ::unlink(temp.c_str());
        return io_fail(error, "cannot close " + temp, err);
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        return io_fail(error, "cannot replace " + path.string(), err);
    }
    if (!sync_folder(folder))
        return io_fail(error, "cannot flush folder " + folder.string(), errno);
    if (const auto& listener = write_listener()) listener(path);
    return true;
}

void set_atomic_write_listener(std::function<void(const std::filesystem::path&)> listener) {
    write_listener() = std::move(listener);
}

int remove_leftover_temporaries(const std::filesystem::path& path) {
    std::filesystem::path folder = path.parent_path();
    if (folder.empty()) folder = ".";
    const std::string prefix = temp_prefix(path);
    std::error_code ec;
    // A folder that cannot be opened sets ec, so the loop is skipped and the result is 0.
    std::filesystem::directory_iterator it(folder, ec);
    int removed = 0;
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // Matching the exact length as well spares longer names: for "save.json" it is 15 + 6 = 21
        // characters.
        if (name.size() != prefix.size() + TEMP_RANDOM_CHARS || name.rfind(prefix, 0) != 0) {
            continue;
        }
        std::error_code type_ec;
        // is_regular_file follows links, hence the separate symlink test.
        if (!it->is_regular_file(type_ec) || it->is_symlink(type_ec)) continue;
        // A separate error code lets the scan go on when one removal fails.
        std::error_code remove_ec;
        if (std::filesystem::remove(it->path(), remove_ec)) ++removed;
    }
    return removed;
}

}  // namespace eng
