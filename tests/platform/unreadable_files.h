// Things that can stand at a data file's path and cannot be read as that file, made without
// privileges (the tests may run as root, who ignores file modes): kernel files that refuse
// reading even to root stand in for permission and I/O errors.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

struct UnreadableFile {
    const char* what;
    const char* cause;  // what the error line must name
    // Puts the thing at path; false when this system cannot make it.
    bool (*make)(const std::filesystem::path& path);
};

namespace unreadable_detail {

// A link to a file whose opening or first read fails with `expected`.
inline bool link_to_failing(const std::filesystem::path& path, const char* target, int expected) {
    const int fd = ::open(target, O_RDONLY | O_NONBLOCK);
    int err = fd < 0 ? errno : 0;
    if (fd >= 0) {
        char byte = 0;
        err = ::read(fd, &byte, 1) < 0 ? errno : 0;
        ::close(fd);
    }
    if (err != expected) return false;
    std::error_code ec;
    std::filesystem::create_symlink(target, path, ec);
    return !ec;
}

}  // namespace unreadable_detail

inline std::vector<UnreadableFile> unreadable_files() {
    return {
        {"no read permission", "Permission denied",
         [](const std::filesystem::path& p) {
             return unreadable_detail::link_to_failing(p, "/proc/sys/vm/drop_caches", EACCES);
         }},
        {"I/O error", "Input/output error",
         [](const std::filesystem::path& p) {
             return unreadable_detail::link_to_failing(p, "/proc/self/mem", EIO);
         }},
        {"FIFO", "not a regular file",
         [](const std::filesystem::path& p) { return ::mkfifo(p.c_str(), 0644) == 0; }},
        {"link to a device", "not a regular file",
         [](const std::filesystem::path& p) {
             std::error_code ec;
             std::filesystem::create_symlink("/dev/zero", p, ec);
             return !ec;
         }},
        {"folder", "not a regular file",
         [](const std::filesystem::path& p) {
             std::error_code ec;
             return std::filesystem::create_directory(p, ec);
         }},
    };
}

// What stands at path, to check that nothing replaced it.
inline std::string file_kind(const std::filesystem::path& path) {
    std::error_code ec;
    const auto st = std::filesystem::symlink_status(path, ec);
    if (std::filesystem::is_symlink(st))
        return "link to " + std::filesystem::read_symlink(path).string();
    if (std::filesystem::is_fifo(st)) return "fifo";
    if (std::filesystem::is_directory(st)) return "folder";
    if (std::filesystem::is_regular_file(st)) return "file";
    return "nothing";
}
