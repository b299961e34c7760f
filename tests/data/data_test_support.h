// Shared helpers of the data tests: a fresh persistent data folder and a log capture.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/application.h"
#include "engine/platform/log.h"

// Points the persistent data folder at an empty temporary folder for one test.
class TempDataDir {
public:
    TempDataDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "skiffrun_data_XXXXXX").string();
        path_ = mkdtemp(pattern.data());
        previous_ = eng::Application::persistent_data_path();
        eng::Application::set_persistent_data_path(path_);
    }
    ~TempDataDir() {
        eng::Application::set_persistent_data_path(previous_);
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream(path_ / name, std::ios::binary) << bytes;
    }
    std::string read(const std::string& name) const {
        std::ifstream in(path_ / name, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::vector<std::string> file_names() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(path_)) {
            names.push_back(e.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
};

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
