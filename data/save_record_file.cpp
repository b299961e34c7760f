#include "data/save_record_file.h"

#include "data/binary_file.h"
#include "engine/platform/log.h"

SaveRecordFile::eLoadResult SaveRecordFile::load(
    std::string_view name, const std::function<bool(std::string_view, std::string*)>& apply,
    const std::function<bool()>& save_defaults) {
    BinaryLoadResult file = BinaryFile::LoadBinaryData(name);
    if (file.status_ == BinaryLoadResult::eStatus::kMissing) {
        save_defaults();
        return eLoadResult::kCreated;
    }
    std::string reason = file.error_;
    if (file.status_ == BinaryLoadResult::eStatus::kLoaded && apply(file.text_, &reason)) {
        return eLoadResult::kLoaded;
    }
    const std::string file_name = std::string(name) + BinaryFile::EXTENSION;
    const auto aside = BinaryFile::set_aside(name);
    if (!aside) {
        // Keep the unreadable file where it is; the defaults live in memory only until a save.
        eng::Log::error("Save file {0} unreadable ({1}); could not set it aside; using defaults",
                        file_name, reason);
        return eLoadResult::kSetAside;
    }
    eng::Log::error("Save file {0} unreadable ({1}); kept as {2}; starting from defaults",
                    file_name, reason, aside->filename().string());
    save_defaults();
    return eLoadResult::kSetAside;
}
