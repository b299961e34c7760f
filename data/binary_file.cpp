#include "data/binary_file.h"

#include <fstream>
#include <system_error>

#include "data/nrbf_string_file.h"
#include "data/save_file_events.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/application.h"
#include "engine/platform/log.h"

namespace {

constexpr int MAX_SET_ASIDE_SLOTS = 1000;

bool is_plain_name(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name) {
        if (c == '/' || c == '\\' || c == '\0') return false;
    }
    return true;
}

BinaryLoadResult damaged(std::string reason) {
    BinaryLoadResult r;
    r.status_ = BinaryLoadResult::eStatus::kDamaged;
    r.error_ = std::move(reason);
    return r;
}

}  // namespace

std::optional<std::filesystem::path> BinaryFile::path_of(std::string_view name) {
    if (!is_plain_name(name)) return std::nullopt;
    return eng::Application::persistent_data_path() / (std::string(name) + EXTENSION);
}

bool BinaryFile::SaveBinaryFile(std::string_view text, std::string_view name) {
    const auto path = path_of(name);
    if (!path) {
        eng::Log::error("Save file name rejected: \"{0}\"", name);
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(path->parent_path(), ec);
    std::string error;
    if (!eng::write_file_atomically(*path, NrbfStringFile::encode(text), &error)) {
        eng::Log::error("Save failed - {0}: {1}", path->filename().string(), error);
        return false;
    }
    SaveFileEvents::notify_written(path->filename().string());
    return true;
}

BinaryLoadResult BinaryFile::LoadBinaryData(std::string_view name) {
    if (name.empty()) return {};
    const auto path = path_of(name);
    if (!path) return damaged("not a plain file name");
    std::error_code ec;
    const auto st = std::filesystem::status(*path, ec);
    if (ec || !std::filesystem::exists(st)) return {};
    if (!std::filesystem::is_regular_file(st)) return damaged("not a regular file");
    const uintmax_t size = std::filesystem::file_size(*path, ec);
    if (ec) return damaged("size unreadable: " + ec.message());
    if (size > MAX_FILE_BYTES)
        return damaged("file of " + std::to_string(size) + " bytes is too large");

    std::ifstream in(*path, std::ios::binary);
    std::string bytes(static_cast<size_t>(size), '\0');
    if (!in || !in.read(bytes.data(), static_cast<std::streamsize>(size))) {
        return damaged("file unreadable");
    }
    std::string error;
    auto text = NrbfStringFile::decode(bytes, &error);
    if (!text) return damaged(error);
    BinaryLoadResult r;
    r.status_ = BinaryLoadResult::eStatus::kLoaded;
    r.text_ = std::move(*text);
    return r;
}

std::optional<std::filesystem::path> BinaryFile::set_aside(std::string_view name) {
    const auto path = path_of(name);
    if (!path) return std::nullopt;
    for (int slot = 0; slot < MAX_SET_ASIDE_SLOTS; ++slot) {
        std::filesystem::path target = *path;
        target += slot == 0 ? std::string(".bad") : ".bad" + std::to_string(slot);
        std::error_code ec;
        if (std::filesystem::exists(target, ec) || ec) continue;
        // link + unlink never replaces a file that appeared meanwhile, unlike rename.
        std::filesystem::create_hard_link(*path, target, ec);
        if (ec == std::errc::file_exists) continue;
        if (ec) {
            // Some file systems have no hard links; the name was free a moment ago.
            std::filesystem::rename(*path, target, ec);
            if (ec) return std::nullopt;
            return target;
        }
        std::filesystem::remove(*path, ec);
        return target;
    }
    return std::nullopt;
}
