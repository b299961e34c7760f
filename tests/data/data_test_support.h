// Shared helpers of the data tests: a fresh persistent data folder, a log capture, the locale.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/platform/log.h"
#include "tests/platform/temp_data_dir.h"

// Collects error lines while alive.
class LogCapture {
public:
    LogCapture() {
        eng::Log::set_sink([this](eng::LogLevel level, std::string_view line) {
            if (level == eng::LogLevel::kError) errors_.emplace_back(line);
        });
    }
    ~LogCapture() { eng::Log::set_sink({}); }
    const std::vector<std::string>& errors() const { return errors_; }
    std::string all() const {
        std::string s;
        for (const auto& e : errors_) s += e + "\n";
        return s;
    }

private:
    std::vector<std::string> errors_;
};

// The device locale as SDL reads it on this platform.
inline void set_device_locale(const char* lang) {
    setenv("LANG", lang, 1);
    unsetenv("LANGUAGE");
}
