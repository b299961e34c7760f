// Any bytes as a save file: the container decodes or refuses with a reason, and whatever text
// comes out is read as both records; a record that reads must write and read back the same.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/game_save_data.h"
#include "data/nrbf_string_file.h"
#include "data/save_data.h"

namespace {

void require(bool ok) {
    if (!ok) std::abort();
}

// The best distance is stored with seven digits, so it only comes back close.
bool same_fields(const SaveData& a, const SaveData& b) {
    SaveData a2 = a, b2 = b;
    a2.best_dist_ = b2.best_dist_ = 0.0f;
    if (!(a2 == b2)) return false;
    if (std::isnan(a.best_dist_)) return std::isnan(b.best_dist_);
    if (std::isinf(a.best_dist_)) return a.best_dist_ == b.best_dist_;
    return std::fabs(a.best_dist_ - b.best_dist_) <= 1e-6f * std::fabs(a.best_dist_) + 1e-30f;
}

bool same_fields(const GameSaveData& a, const GameSaveData& b) {
    return a == b;
}

template <class Record>
void check_record(std::string_view text) {
    Record r;
    std::string error;
    if (!r.deserialize_string(text, &error)) {
        require(!error.empty());
        return;
    }
    Record again;
    require(again.deserialize_string(r.serialize_string(), &error));
    require(same_fields(r, again));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto text = NrbfStringFile::decode(bytes, &error);
    if (text) {
        require(NrbfStringFile::decode(NrbfStringFile::encode(*text), nullptr) == *text);
        check_record<SaveData>(*text);
        check_record<GameSaveData>(*text);
    } else {
        require(!error.empty());
    }
    // The raw bytes as record texts too, so the parsers see more than container payloads.
    check_record<SaveData>(bytes);
    check_record<GameSaveData>(bytes);
    return 0;
}
