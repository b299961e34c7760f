// The game record's saved fields and their one-line text form.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class GameSaveData {
public:
    static constexpr int DEFAULT_BOAT_SKIN_ID = 1;
    static constexpr int LANGUAGE_ENGLISH = 10;

    int is_eula_agree_ = 0;
    int is_vivarate_off_ = 0;
    int is_review_ = 0;
    int is_sound_off_ = 0;
    int is_ad_clear_ = 0;
    int language_ = LANGUAGE_ENGLISH;
    int selected_skin_ = DEFAULT_BOAT_SKIN_ID;  // -1: a random owned skin for each run
    std::vector<int> skin_list_{DEFAULT_BOAT_SKIN_ID};
    int api_data_check_ = 0;  // kept and written back as read
    int tutorial_play_cnt_ = 0;

    // "e,v,r,s,a,lang,sel,Skin|n|id1|..|idn,api,tut".
    std::string serialize_string() const;
    // Overwrites the fields from a text form. Older forms load: without the last two pieces,
    // or with a seventh piece that is not a skin list (then skins and the last two keep their
    // defaults). Fails, changing nothing, on fewer than eight pieces, fewer skins than
    // announced or a piece that is not a number.
    bool deserialize_string(std::string_view text, std::string* error);

    bool operator==(const GameSaveData&) const = default;
};
