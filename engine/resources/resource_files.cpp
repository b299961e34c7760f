/*
 * Turns a resource path into a file under the content root and reads it. read_text relies on find,
 * which first refuses unsuitable paths and then tries each extension in turn. The root is worked
 * out anew on each lookup, so set_root affects later calls at once, and an empty path there
 * cancels the override.
 */
#include "engine/resources/resource_files.h"

#include <array>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/platform/log.h"

namespace eng {
namespace {

std::filesystem::path& root_override() {
    static std::filesystem::path p;
    return p;
}

// Resource paths are relative and stay inside the resource folder.
bool is_safe(std::string_view resource_path) {
    if (resource_path.empty()) return false;
    std::filesystem::path p(resource_path);
    if (p.is_absolute() || p.has_root_name()) return false;
    // Compares whole path parts: "a/../b" is refused even though it stays inside, while "a..b"
    // passes.
    for (const auto& part : p) {
        if (part == "..") return false;
    }
    return true;
}

// Order decides ties: with both list.json and list.txt on disk, "list" gives list.json.
constexpr std::array<std::string_view, 9> kExtensions = {
    "", ".json", ".txt", ".bytes", ".prefab", ".scene", ".wav", ".ogg", ".png"};

}  // namespace

std::filesystem::path ResourceFiles::root() {
    if (!root_override().empty()) return root_override();
    if (const char* env = std::getenv("SKIFFRUN_RESOURCES"); env && *env) return env;
    return SKIFFRUN_RESOURCE_DIR;
}

void ResourceFiles::set_root(std::filesystem::path root) {
    root_override() = std::move(root);
}

std::optional<std::filesystem::path> ResourceFiles::find(std::string_view resource_path) {
    if (!is_safe(resource_path)) return std::nullopt;
    const std::filesystem::path base = root() / std::filesystem::path(resource_path);
    for (std::string_view ext : kExtensions) {
        std::filesystem::path candidate = base;
        // Appends rather than replaces, so "boat.v2" is tried as "boat.v2.json".
        candidate += ext;
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

std::optional<std::string> ResourceFiles::read_text(std::string_view resource_path) {
    const auto file = find(resource_path);
    if (!file) {
        Log::error("Resource not found: {0}", resource_path);
        return std::nullopt;
    }
    std::ifstream in(*file, std::ios::binary);
    if (!in) {
        Log::error("Resource unreadable: {0}", file->string());
        return std::nullopt;
    }
    std::ostringstream text;
    // An empty file adds nothing here and comes back as an empty string, not as nullopt.
    text << in.rdbuf();
    return text.str();
}

}  // namespace eng
