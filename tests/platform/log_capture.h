// Collects log lines for the life of the object.
#pragma once

#include <string>
#include <vector>

#include "engine/platform/log.h"

class LogCapture {
public:
    LogCapture() {
        // The sink holds a pointer to this object, so copying is deleted below and the destructor
        // must unset it. An error line lands in both vectors.
        eng::Log::set_sink([this](eng::LogLevel level, std::string_view line) {
            if (level == eng::LogLevel::kError) errors.emplace_back(line);
            all.emplace_back(line);
        });
    }
    ~LogCapture() { eng::Log::set_sink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> errors;
    std::vector<std::string> all;
};
