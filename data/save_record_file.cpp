/*
 * Turns what is found on disk into one of four load outcomes, and lets that outcome decide whether
 * later saves may write. Loading hands intact text to the caller's apply and otherwise falls back
 * to the defaults. The writable_ flag links both halves: leave_in_place() clears it, save()
 * refuses while it is clear, and a new load() sets it again.
 */
#include "data/save_record_file.h"

#include "data/binary_file.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/checked_file.h"
#include "engine/platform/log.h"
#include "engine/platform/run_faults.h"

SaveRecordFile::eLoadResult SaveRecordFile::load(
    const std::function<bool(std::string_view, std::string*)>& apply,
    const std::function<bool()>& save_defaults) {
    // Set before the callbacks run, because save_defaults may come back through save(), as
    // UserInfo's does, and save() writes nothing while this is false.
    writable_ = true;
    remove_leftover_temporaries();
    BinaryLoadResult file = BinaryFile::LoadBinaryData(name_);
    switch (file.status_) {
        case BinaryLoadResult::eStatus::kMissing:
            save_defaults();
            return eLoadResult::kCreated;
        case BinaryLoadResult::eStatus::kUnreadable:
            return leave_in_place("cannot be read (" + file.error_ + ")");
        case BinaryLoadResult::eStatus::kLoaded:
        case BinaryLoadResult::eStatus::kDamaged:
            break;
    }
    std::string reason = file.error_;
    // Damaged content skips apply and keeps the reader's error as the reason; for intact text,
    // apply can put its own reason there.
    if (file.status_ == BinaryLoadResult::eStatus::kLoaded && apply(file.text_, &reason)) {
        return eLoadResult::kLoaded;
    }
    const std::string file_name = name_ + BinaryFile::EXTENSION;
    std::string aside_error;
    const auto path = BinaryFile::path_of(name_);
    const auto aside = path ? eng::CheckedFile::set_aside(*path, &aside_error) : std::nullopt;
    // The defaults must not be written here: they would go to the same name and replace the
    // player's data.
    if (!aside) {
        return leave_in_place("is damaged (" + reason + ") and could not be set aside (" +
                              aside_error + ")");
    }
    eng::Log::error("Save file {0} unreadable ({1}); kept as {2}; starting from defaults",
                    file_name, reason, aside->filename().string());
    save_defaults();
    return eLoadResult::kSetAside;
}

bool SaveRecordFile::save(std::string_view text) const {
    if (!writable_) return false;
    return BinaryFile::SaveBinaryFile(text, name_);
}

SaveRecordFile::eLoadResult SaveRecordFile::leave_in_place(const std::string& why) {
    writable_ = false;
    eng::RunFaults::add("Save file " + name_ + BinaryFile::EXTENSION + " " + why +
                        "; left as it is; playing on defaults, not saved this run");
    return eLoadResult::kLeftInPlace;
}

void SaveRecordFile::remove_leftover_temporaries() const {
    const auto path = BinaryFile::path_of(name_);
    if (!path) return;
    const int removed = eng::remove_leftover_temporaries(*path);
    if (removed > 0) {
        eng::Log::info("Removed {0} temporary file(s) of an interrupted save of {1}", removed,
                       path->filename().string());
    }
}
