// The game record: options, owned and selected boat skins, kept in "game_0.bytes".
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "data/game_save_data.h"
#include "data/save_record_file.h"

class GameSaveInfo {
public:
    static constexpr const char* SAVE_FILE_NAME = "game_0";

    GameSaveData data_;

    // Reads the file, or creates it from the defaults (with this device's language).
    SaveRecordFile::eLoadResult load_data();
    SaveRecordFile::eLoadResult load_data(int device_language);
    bool save_game_info();

    // In-memory views of the fields; callers save explicitly.
    int langage() const { return data_.language_; }
    void set_langage(int v) { data_.language_ = v; }
    bool is_sound_off() const { return data_.is_sound_off_ != 0; }
    void set_is_sound_off(bool v) { data_.is_sound_off_ = v ? 1 : 0; }
    bool is_vivarate_off() const { return data_.is_vivarate_off_ != 0; }
    void set_is_vivarate_off(bool v) { data_.is_vivarate_off_ = v ? 1 : 0; }
    bool is_eula_agree() const { return data_.is_eula_agree_ != 0; }
    void set_is_eula_agree(bool v) { data_.is_eula_agree_ = v ? 1 : 0; }
    bool is_review() const { return data_.is_review_ != 0; }
    void set_is_review(bool v) { data_.is_review_ = v ? 1 : 0; }
    bool is_ad_clear() const { return data_.is_ad_clear_ != 0; }
    void set_is_ad_clear(bool v) { data_.is_ad_clear_ = v ? 1 : 0; }
    int select_skin() const { return data_.selected_skin_; }  // -1: random owned skin
    // Contract: -1 or an owned skin (release builds keep the old choice).
    void set_select_skin(int v);
    std::vector<int>& skin_list() { return data_.skin_list_; }
    const std::vector<int>& skin_list() const { return data_.skin_list_; }
    int tutorial_play_cnt() const { return data_.tutorial_play_cnt_; }
    void set_tutorial_play_cnt(int v) { data_.tutorial_play_cnt_ = v; }

    // False for -1 and for an owned skin; otherwise appends it (no save). Contract: a skin id
    // above 0 or -1 (release builds add nothing and return false).
    bool add_skin(int _boat_skin_id);
    bool is_owned_skin_id(int _skin_item_id) const;
    // A uniformly drawn owned skin; -1 (with an error) when none is owned.
    int get_random_skin_id();
    void seed_random(uint32_t seed) { random_.seed(seed); }

private:
    std::mt19937 random_{0x5EED5u};
    SaveRecordFile file_{SAVE_FILE_NAME};
};
