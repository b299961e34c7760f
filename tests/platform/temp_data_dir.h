// Points the persistent data folder at a fresh temporary folder while alive, so nothing a test
// or benchmark saves lands in the working folder.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/application.h"
#include "tests/platform/temp_folder.h"

class TempDataDir {
public:
    TempDataDir() : previous_(eng::Application::persistent_data_path()) {
        eng::Application::set_persistent_data_path(folder_.path());
    }
    ~TempDataDir() { eng::Application::set_persistent_data_path(previous_); }
    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;

    const std::filesystem::path& path() const { return folder_.path(); }
    void write(const std::string& name, const std::string& bytes) const {
        folder_.write(name, bytes);
    }
    std::string read(const std::string& name) const { return TempFolder::read(folder_ / name); }
    std::vector<std::string> file_names() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(folder_.path())) {
            names.push_back(e.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    TempFolder folder_;
    std::filesystem::path previous_;
};
