#include "data/game_save_info.h"

#include <algorithm>

#include "data/language_code.h"
#include "engine/platform/log.h"

SaveRecordFile::eLoadResult GameSaveInfo::load_data() {
    return load_data(LanguageCode::device_language());
}

SaveRecordFile::eLoadResult GameSaveInfo::load_data(int device_language) {
    data_ = GameSaveData{};
    data_.language_ = device_language;
    const auto result =
        file_.load([this](std::string_view text,
                          std::string* error) { return data_.deserialize_string(text, error); },
                   [this] { return save_game_info(); });
    if (data_.tutorial_play_cnt_ < 0) {
        eng::Log::warning("Game record: run count {0} is negative; read as no run played",
                          data_.tutorial_play_cnt_);
    }
    return result;
}

bool GameSaveInfo::save_game_info() {
    return file_.save(data_.serialize_string());
}

bool GameSaveInfo::add_skin(int _boat_skin_id) {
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
    std::uniform_int_distribution<size_t> pick(0, list.size() - 1);
    return list[pick(random_)];
}
