/*
 * Converts the game record to and from one comma-separated line, with the owned skins nested in a
 * single piece split by bars. Reading fills a copy of the record piece by piece and assigns it
 * over the original only when every piece that applies has parsed. The order of the pieces is the
 * file format, so writer and reader must change together and new pieces can only go at the end.
 */
#include "data/game_save_data.h"

#include <array>
#include <optional>

#include "data/invariant_number.h"
#include "data/record_text.h"

namespace {

// Seven leading integers plus the skin piece at index 7.
constexpr size_t MIN_PIECES = 8;
constexpr size_t SKIN_PIECE = 7;
constexpr std::string_view SKIN_TAG = "Skin";

bool record_fail(std::string* error, std::string reason) {
    if (error) *error = std::move(reason);
    return false;
}

std::string piece_error(size_t index) {
    return "game record piece " + std::to_string(index) + " is not a number";
}

}  // namespace

// A default record gives "0,0,0,0,0,10,1,Skin|1|1,0,0": five flags, language 10, selected skin 1,
// a list of one skin with id 1, then the two trailing numbers.
std::string GameSaveData::serialize_string() const {
    const auto i = [](int v) { return InvariantNumber::format_int(v); };
    std::string out = i(is_eula_agree_) + "," + i(is_vivarate_off_) + "," + i(is_review_) + "," +
                      i(is_sound_off_) + "," + i(is_ad_clear_) + "," + i(language_) + "," +
                      i(selected_skin_) + ",Skin|" + i(static_cast<int>(skin_list_.size()));
    for (int id : skin_list_) out += "|" + i(id);
    return out + "," + i(api_data_check_) + "," + i(tutorial_play_cnt_);
}

bool GameSaveData::deserialize_string(std::string_view text, std::string* error) {
    const auto pieces = RecordText::split(text, ',');
    if (pieces.size() < MIN_PIECES) {
        return record_fail(error,
                           "game record has " + std::to_string(pieces.size()) + " pieces, needs 8");
    }
    // Read into a copy so that a failure leaves this record as it was.
    GameSaveData next = *this;
    // These pointers follow the order in which serialize_string writes the fields; swapping two of
    // them would load old files into the wrong fields without an error.
    std::array<int*, 7> head = {&next.is_eula_agree_, &next.is_vivarate_off_, &next.is_review_,
                                &next.is_sound_off_,  &next.is_ad_clear_,     &next.language_,
                                &next.selected_skin_};
    for (size_t k = 0; k < head.size(); ++k) {
        const auto v = InvariantNumber::parse_int32(pieces[k]);
        if (!v) return record_fail(error, piece_error(k));
        *head[k] = *v;
    }

    const auto parts = RecordText::split(pieces[SKIN_PIECE], '|');
    // With any other tag the skins and both trailing pieces are skipped, and they keep the values
    // this record held before the call.
    if (parts[0] == SKIN_TAG) {
        // "Skin|2|1|5" splits into four parts: the tag, the count 2 and the ids 1 and 5. A bare
        // "Skin" has no count and fails here, so the subtraction of 2 below cannot wrap around.
        const auto count = parts.size() > 1 ? InvariantNumber::parse_int32(parts[1]) : std::nullopt;
        if (!count || *count < 0)
            return record_fail(error, "game record skin count is not a count");
        // Check before reserving: the count comes from the file.
        if (parts.size() - 2 < static_cast<size_t>(*count)) {
            return record_fail(error, "game record announces " + std::to_string(*count) +
                                          " skins, holds " + std::to_string(parts.size() - 2));
        }
        // The copy still holds the previous skins, which would otherwise stay in front of the
        // loaded ones. Ids beyond the announced count are ignored.
        next.skin_list_.clear();
        next.skin_list_.reserve(static_cast<size_t>(*count));
        for (int k = 0; k < *count; ++k) {
            const auto id = InvariantNumber::parse_int32(parts[static_cast<size_t>(k) + 2]);
            if (!id)
                return record_fail(error,
                                   "game record skin " + std::to_string(k) + " is not a number");
            next.skin_list_.push_back(*id);
        }
        // Each trailing piece is optional by itself, but one that is present has to parse or the
        // whole load fails.
        if (pieces.size() > 8) {
            const auto api = InvariantNumber::parse_int32(pieces[8]);
            if (!api) return record_fail(error, piece_error(8));
            next.api_data_check_ = *api;
        }
        if (pieces.size() > 9) {
            const auto tutorial = InvariantNumber::parse_int32(pieces[9]);
            if (!tutorial) return record_fail(error, piece_error(9));
            next.tutorial_play_cnt_ = *tutorial;
        }
    }
    *this = std::move(next);
    return true;
}
