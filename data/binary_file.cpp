/*
 * Maps save names to files in the persistent data folder and moves one text in or out of each
 * through the NRBF string container. Both directions go through path_of, which refuses a name that
 * could lead out of the folder. Saving encodes, writes atomically and announces the write only
 * after success; loading turns each read or decode outcome into a BinaryLoadResult status.
 */
#include "data/binary_file.h"

#include <system_error>

#include "data/nrbf_string_file.h"
#include "data/save_file_events.h"
#include "engine/platform/application.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/checked_file.h"
#include "engine/platform/run_faults.h"

namespace {

// Backslash is refused on every platform, and a NUL is refused because it would cut the path short
// in system calls.
bool is_plain_name(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name) {
        if (c == '/' || c == '\\' || c == '\0') return false;
    }
    return true;
}

BinaryLoadResult load_failed(BinaryLoadResult::eStatus status, std::string reason) {
    BinaryLoadResult r;
    r.status_ = status;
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
        eng::RunFaults::add("Save failed - file name rejected: \"" + std::string(name) + "\"");
        return false;
    }
    // The error code is not examined: if the folder could not be made, the write below fails and
    // reports the reason.
    std::error_code ec;
    std::filesystem::create_directories(path->parent_path(), ec);
    std::string error;
    if (!eng::write_file_atomically(*path, NrbfStringFile::encode(text), &error)) {
        eng::RunFaults::add("Save failed - " + path->filename().string() + ": " + error);
        return false;
    }
    SaveFileEvents::notify_written(path->filename().string());
    return true;
}

BinaryLoadResult BinaryFile::LoadBinaryData(std::string_view name, size_t max_bytes) {
    using eStatus = BinaryLoadResult::eStatus;
    // An empty name counts as missing, so it has to be caught before path_of, which would make it
    // unreadable.
    if (name.empty()) return {};
    const auto path = path_of(name);
    if (!path) return load_failed(eStatus::kUnreadable, "not a plain file name");
    eng::CheckedRead file = eng::CheckedFile::read(*path, max_bytes);
    switch (file.status_) {
        case eng::CheckedRead::eStatus::kMissing:
            return {};
        case eng::CheckedRead::eStatus::kUnreadable:
            return load_failed(eStatus::kUnreadable, file.error_);
        case eng::CheckedRead::eStatus::kTooLarge:
            // An oversized file is classed as damaged, not unreadable, since its size alone rules
            // it out as a save file.
            return load_failed(eStatus::kDamaged, file.error_);
        case eng::CheckedRead::eStatus::kRead:
            break;
    }
    std::string error;
    auto text = NrbfStringFile::decode(file.bytes_, &error);
    if (!text) return load_failed(eStatus::kDamaged, error);
    BinaryLoadResult r;
    r.status_ = eStatus::kLoaded;
    r.text_ = std::move(*text);
    return r;
}
