// The real skiffrun binary as a child process the test can watch and signal while it runs,
// optionally with a file-size limit (a full disk), reporting how it ended and its peak memory.
#pragma once

#include <sys/types.h>

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

class SkiffrunChild {
public:
    struct Ended {
        int exit_code = -1;  // -1: killed by a signal
        int signal = 0;      // the signal that killed it, or 0
        long peak_kb = 0;    // peak resident memory, kilobytes
        std::string err;
    };

    // file_size_limit: bytes any file of the child may grow to (SIGXFSZ ignored, so a write
    // past it fails as on a full disk). Its log comes through a pipe, which has no such limit.
    explicit SkiffrunChild(const std::vector<std::string>& args,
                           std::optional<long> file_size_limit = std::nullopt);
    ~SkiffrunChild();
    SkiffrunChild(const SkiffrunChild&) = delete;
    SkiffrunChild& operator=(const SkiffrunChild&) = delete;

    // Waits until ready() holds; false when the child ended first.
    bool wait_until(const std::function<bool()>& ready) const;
    bool wait_for_log(std::string_view text) const;
    void send(int signal) const;
    Ended wait();

private:
    std::string log() const;

    pid_t pid_ = -1;
    int err_pipe_ = -1;
    std::thread reader_;
    mutable std::mutex mutex_;
    std::string err_;
};
