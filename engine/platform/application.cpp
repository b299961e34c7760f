#include "engine/platform/application.h"

namespace eng {
namespace {

std::filesystem::path& data_path() {
    static std::filesystem::path p = std::filesystem::current_path();
    return p;
}

}  // namespace

const std::filesystem::path& Application::persistent_data_path() { return data_path(); }

void Application::set_persistent_data_path(std::filesystem::path path) {
    data_path() = std::move(path);
}

std::string Application::version() { return SKIFFRUN_VERSION; }

}  // namespace eng
