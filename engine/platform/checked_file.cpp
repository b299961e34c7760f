#include "engine/platform/checked_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace eng {
namespace {

constexpr int MAX_SET_ASIDE_SLOTS = 1000;
constexpr size_t READ_CHUNK_BYTES = 64 * 1024;

CheckedRead result(CheckedRead::eStatus status, std::string error) {
    CheckedRead r;
    r.status_ = status;
    r.error_ = std::move(error);
    return r;
}

CheckedRead unreadable(const std::string& what, int err) {
    return result(CheckedRead::eStatus::kUnreadable, what + ": " + std::strerror(err));
}

CheckedRead too_large(size_t max_bytes) {
    return result(CheckedRead::eStatus::kTooLarge,
                  "larger than " + std::to_string(max_bytes) + " bytes");
}

// Reads to the end rather than trusting the size: some files report 0 and still have bytes,
// and a file may grow while it is read.
CheckedRead read_open_file(int fd, size_t max_bytes) {
    CheckedRead r;
    r.status_ = CheckedRead::eStatus::kRead;
    char chunk[READ_CHUNK_BYTES];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            return unreadable("cannot read", errno);
        }
        if (n == 0) return r;
        if (r.bytes_.size() + static_cast<size_t>(n) > max_bytes) return too_large(max_bytes);
        r.bytes_.append(chunk, static_cast<size_t>(n));
    }
}

}  // namespace

CheckedRead CheckedFile::read(const std::filesystem::path& path, size_t max_bytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return {};
        return unreadable("cannot open", errno);
    }
    struct stat st {};
    CheckedRead r;
    if (::fstat(fd, &st) != 0) {
        r = unreadable("cannot query", errno);
    } else if (!S_ISREG(st.st_mode)) {
        r = result(CheckedRead::eStatus::kUnreadable, "not a regular file");
    } else if (static_cast<uintmax_t>(st.st_size) > max_bytes) {
        r = too_large(max_bytes);
    } else {
        r = read_open_file(fd, max_bytes);
    }
    ::close(fd);
    return r;
}

std::optional<std::filesystem::path> CheckedFile::set_aside(const std::filesystem::path& path,
                                                            std::string* error) {
    std::error_code ec;
    for (int slot = 0; slot < MAX_SET_ASIDE_SLOTS; ++slot) {
        std::filesystem::path target = path;
        target += slot == 0 ? std::string(".bad") : ".bad" + std::to_string(slot);
        if (std::filesystem::symlink_status(target, ec).type() !=
            std::filesystem::file_type::not_found) {
            continue;
        }
        // link + unlink never replaces a file that appeared meanwhile, unlike rename.
        std::filesystem::create_hard_link(path, target, ec);
        if (ec == std::errc::file_exists) continue;
        if (!ec) {
            std::filesystem::remove(path, ec);
            if (!ec) return target;
            // Both names now hold the file; keep it where it was found.
            std::error_code ignored;
            std::filesystem::remove(target, ignored);
            break;
        }
        // No hard links here; the name was free a moment ago.
        std::filesystem::rename(path, target, ec);
        if (!ec) return target;
        break;
    }
    if (error) *error = ec ? ec.message() : "no free \".bad\" name";
    return std::nullopt;
}

}  // namespace eng
