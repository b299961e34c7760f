// Reads the two save records of a data folder with the game's own decoders and prints them as
// one JSON line, for scripts that check saves from outside the game (tools/kill_test.sh).
// Exit 0 when both records load, 1 when either is missing or unusable (the reason on stderr),
// 2 for a bad command line. Also lists leftover temporary files and files set aside.
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "data/game_save_data.h"
#include "data/nrbf_string_file.h"
#include "data/save_data.h"
#include "engine/platform/checked_file.h"

namespace {

constexpr size_t MAX_FILE_BYTES = 1 << 20;

std::optional<std::string> record_text(const std::filesystem::path& file) {
    const eng::CheckedRead read = eng::CheckedFile::read(file, MAX_FILE_BYTES);
    if (read.status_ != eng::CheckedRead::eStatus::kRead) {
        std::fprintf(
            stderr, "%s: %s\n", file.c_str(),
            read.status_ == eng::CheckedRead::eStatus::kMissing ? "missing" : read.error_.c_str());
        return std::nullopt;
    }
    std::string error;
    auto text = NrbfStringFile::decode(read.bytes_, &error);
    if (!text) std::fprintf(stderr, "%s: %s\n", file.c_str(), error.c_str());
    return text;
}

template <class Record>
std::optional<Record> load(const std::filesystem::path& file) {
    const auto text = record_text(file);
    if (!text) return std::nullopt;
    Record record;
    std::string error;
    if (!record.deserialize_string(*text, &error)) {
        std::fprintf(stderr, "%s: %s\n", file.c_str(), error.c_str());
        return std::nullopt;
    }
    return record;
}

// Names in the folder that a save leaves only when it was interrupted (temporaries) or when
// a load found a damaged file (set aside).
nlohmann::ordered_json strays(const std::filesystem::path& folder, const std::string& marker) {
    nlohmann::ordered_json names = nlohmann::ordered_json::array();
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.find(marker) != std::string::npos) names.push_back(name);
    }
    return names;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: save_record_check DATA_DIR\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const auto user = load<SaveData>(folder / "usr_0.bytes");
    const auto game = load<GameSaveData>(folder / "game_0.bytes");
    nlohmann::ordered_json j;
    j["ok"] = user.has_value() && game.has_value();
    if (user) {
        j["gold"] = user->gold_;
        j["best_dist"] = user->best_dist_;
        j["speed_lv"] = user->speed_lv_;
        j["boost_lv"] = user->boost_lv_;
        j["bounce_lv"] = user->bounce_lv_;
        j["offline_lv"] = user->offline_lv_;
        j["player_lv"] = user->player_lv_;
    }
    if (game) {
        j["skins"] = game->skin_list_;
        j["tutorial_play_cnt"] = game->tutorial_play_cnt_;
    }
    j["temporaries"] = strays(folder, ".tmp-");
    j["set_aside"] = strays(folder, ".bad");
    std::printf("%s\n", j.dump().c_str());
    return j["ok"].get<bool>() ? 0 : 1;
}
