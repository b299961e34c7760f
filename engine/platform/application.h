// The application as the game sees it: folders, identity, device facts, quit and focus.
#pragma once

#include <filesystem>
#include <string>

namespace eng {

class Application {
public:
    // App-private folder for save files and preferences (--data-dir, else SDL's pref path).
    static const std::filesystem::path& persistent_data_path();
    static void set_persistent_data_path(std::filesystem::path path);

    static std::string version();
};

}  // namespace eng
