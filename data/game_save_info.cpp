/*
 * Keeps the game record in memory and ties it to its save file: loading hands SaveRecordFile one
 * callback that parses text into data_ and another that saves data_. The setters and add_skin
 * change memory only, so a change lasts past the session only after save_game_info.
 */
#include "data/game_save_info.h"

#include <algorithm>

#include "data/language_code.h"
#include "engine/platform/contract.h"
#include "engine/platform/log.h"

SaveRecordFile::eLoadResult GameSaveInfo::load_data() {
    return load_data(LanguageCode::device_language());
}

SaveRecordFile::eLoadResult GameSaveInfo::load_data(int device_language) {
    // Defaults and device language go in before the file is read, so fields that an older text
    // form lacks keep them.
    data_ = GameSaveData{};
    data_.language_ = device_language;
    const auto result =
        file_.load([this](std::string_view text,
                          std::string* error) { return data_.deserialize_string(text, error); },
                   [this] { return save_game_info(); });
    // Only a warning: the negative count stays in the record as loaded.
    if (data_.tutorial_play_cnt_ < 0) {
        eng::Log::warning("Game record: run count {0} is negative; read as no run played",
                          data_.tutorial_play_cnt_);
    }
    return result;
}

bool GameSaveInfo::save_game_info() {
    return file_.save(data_.serialize_string());
}

void GameSaveInfo::set_select_skin(int v) {
    // An unowned choice would be saved and ridden as if bought.
    SKF_CHECK_OR(v == -1 || is_owned_skin_id(v), return,
                 "Game record: skin {0} is not owned; kept skin {1} selected", v,
                 data_.selected_skin_);
    data_.selected_skin_ = v;
}

bool GameSaveInfo::add_skin(int _boat_skin_id) {
    SKF_CHECK_OR_RETURN(_boat_skin_id > 0 || _boat_skin_id == -1, false,
                        "Game record: {0} is not a skin id; not added", _boat_skin_id);
    // -1 stands for a random choice when selecting, so it must never enter the list of owned ids.
    if (_boat_skin_id == -1 || is_owned_skin_id(_boat_skin_id)) return false;
    data_.skin_list_.push_back(_boat_skin_id);
    return true;
}

bool GameSaveInfo::is_owned_skin_id(int _skin_item_id) const {
    const auto& list = data_.skin_list_;
    return std::find(list.begin(), list.end(), _skin_item_id) != list.end();
}

int GameSaveInfo::get_random_skin_id() {
    const auto& list = data_.skin_list_;
    if (list.empty()) {
        eng::Log::error("No owned skin to pick at random");
        return -1;
    }
    // Both bounds are inclusive, hence size - 1; on an empty list that would wrap to a huge index,
    // which the check above prevents.
    std::uniform_int_distribution<size_t> pick(0, list.size() - 1);
    return list[pick(random_)];
}
