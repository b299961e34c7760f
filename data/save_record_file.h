// Loading one record's save file: a missing file is written from the defaults at once; a file
// that cannot be read is set aside under a new name, reported, and replaced by the defaults.
#pragma once

#include <functional>
#include <string>
#include <string_view>

class SaveRecordFile {
public:
    enum class eLoadResult { kLoaded, kCreated, kSetAside };

    // `apply` reads the stored text into the record (false with a reason when it cannot);
    // `save_defaults` writes the record as it stands, which must be the defaults.
    static eLoadResult load(std::string_view name,
                            const std::function<bool(std::string_view, std::string*)>& apply,
                            const std::function<bool()>& save_defaults);
};
