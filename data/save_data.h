// The player record's saved fields and their one-line text form.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class SaveData {
public:
    int64_t gold_ = 0;
    float best_dist_ = 0.0f;  // metres
    int reserved_cnt_ = 0;    // kept and written back as read
    int speed_lv_ = 0;
    int boost_lv_ = 0;
    int bounce_lv_ = 0;
    int offline_lv_ = 0;
    int player_lv_ = 0;

    // "gold,best,reserved,speed,boost,bounce,offline,player" in the invariant number forms.
    std::string serialize_string() const;
    // Overwrites every field from a text form, or nothing (with `*error` set) when the text
    // has fewer than eight pieces or a piece that is not a number.
    bool deserialize_string(std::string_view text, std::string* error);

    bool operator==(const SaveData&) const = default;
};
