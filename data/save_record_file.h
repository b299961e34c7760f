// One record's save file. A missing file is written from the defaults at once; a file that was
// read but is not a record is set aside under a new name, reported, and replaced by the
// defaults. A file that cannot be read, or cannot be set aside, is left exactly as it is: the
// record then plays on its defaults in memory and is never written by this process.
#pragma once

#include <functional>
#include <string>
#include <string_view>

class SaveRecordFile {
public:
    enum class eLoadResult { kLoaded, kCreated, kSetAside, kLeftInPlace };

    explicit SaveRecordFile(std::string name) : name_(std::move(name)) {}

    // `apply` reads the stored text into the record (false with a reason when it cannot);
    // `save_defaults` writes the record as it stands, which must be the defaults.
    eLoadResult load(const std::function<bool(std::string_view, std::string*)>& apply,
                     const std::function<bool()>& save_defaults);

    // Writes the record's text; false when it failed or the file was left in place.
    bool save(std::string_view text) const;
    bool writable() const { return writable_; }

private:
    eLoadResult leave_in_place(const std::string& why);
    void remove_leftover_temporaries() const;

    std::string name_;
    bool writable_ = true;
};
