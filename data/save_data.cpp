/*
 * Converts the player record to eight comma-separated numbers and back. Position alone ties a
 * number to its field, so both methods must keep the same order.
 */
#include "data/save_data.h"

#include <array>

#include "data/invariant_number.h"
#include "data/record_text.h"

namespace {

// The error text below spells out 8, and ints holds this count less the two pieces parsed before
// it; change all three together.
constexpr size_t PIECE_COUNT = 8;

}  // namespace

std::string SaveData::serialize_string() const {
    const auto i = InvariantNumber::format_int;
    return i(gold_) + "," + InvariantNumber::format_float(best_dist_) + "," + i(reserved_cnt_) +
           "," + i(speed_lv_) + "," + i(boost_lv_) + "," + i(bounce_lv_) + "," + i(offline_lv_) +
           "," + i(player_lv_);
}

bool SaveData::deserialize_string(std::string_view text, std::string* error) {
    const auto pieces = RecordText::split(text, ',');
    // Pieces beyond the eighth are ignored.
    if (pieces.size() < PIECE_COUNT) {
        if (error)
            *error = "player record has " + std::to_string(pieces.size()) + " pieces, needs 8";
        return false;
    }
    const auto gold = InvariantNumber::parse_int64(pieces[0]);
    const auto best = InvariantNumber::parse_float(pieces[1]);
    if (!gold || !best) {
        // Piece 0 is the one named when both fail.
        if (error)
            *error = std::string("player record piece ") + (gold ? "1" : "0") + " is not a number";
        return false;
    }
    std::array<int, 6> ints{};
    for (size_t k = 0; k < ints.size(); ++k) {
        // k = 0 reads piece 2 (reserved_cnt_) and k = 5 reads piece 7 (player_lv_).
        const auto v = InvariantNumber::parse_int32(pieces[k + 2]);
        if (!v) {
            if (error) *error = "player record piece " + std::to_string(k + 2) + " is not a number";
            return false;
        }
        ints[k] = *v;
    }
    // Assigned only after all eight pieces have parsed, so a failure leaves the record untouched.
    gold_ = *gold;
    best_dist_ = *best;
    reserved_cnt_ = ints[0];
    speed_lv_ = ints[1];
    boost_lv_ = ints[2];
    bounce_lv_ = ints[3];
    offline_lv_ = ints[4];
    player_lv_ = ints[5];
    return true;
}
