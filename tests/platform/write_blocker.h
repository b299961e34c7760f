// Makes file writes in a folder fail for the life of the object: a read-only folder, or for
// root (who writes anywhere) a file-size limit so the first write already fails.
#pragma once

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

class WriteBlocker {
public:
    explicit WriteBlocker(const std::filesystem::path& folder) : folder_(folder) {
        if (geteuid() != 0) {
            std::filesystem::permissions(folder_, std::filesystem::perms::owner_write,
                                         std::filesystem::perm_options::remove);
            return;
        }
        old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &old_limit_);
        rlimit tiny = old_limit_;
        tiny.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &tiny);
        limited_ = true;
    }
    ~WriteBlocker() {
        if (limited_) {
            setrlimit(RLIMIT_FSIZE, &old_limit_);
            std::signal(SIGXFSZ, old_handler_);
        } else {
            std::filesystem::permissions(folder_, std::filesystem::perms::owner_write,
                                         std::filesystem::perm_options::add);
        }
    }
    WriteBlocker(const WriteBlocker&) = delete;
    WriteBlocker& operator=(const WriteBlocker&) = delete;

private:
    std::filesystem::path folder_;
    bool limited_ = false;
    rlimit old_limit_{};
    void (*old_handler_)(int) = SIG_DFL;
};
