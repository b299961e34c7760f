// The sound ids of the game (resource paths of audio clips), loaded once before the first run.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>

namespace eng {
class AudioClip;
}

class SoundData {
public:
    static constexpr const char* BGM = "Sound/Lobby_Seaside";
    static constexpr const char* GAME_START = "Sound/Start";
    static constexpr const char* MOVE = "Sound/Acceleration";
    static constexpr const char* BOOST = "Sound/Turbo";
    static constexpr const char* GEAR = "Sound/Change_gear";
    static constexpr const char* JUMP = "Sound/Jump";
    static constexpr const char* AIR_WIND = "Sound/Air_wind";
    static constexpr const char* BOUNCE = "Sound/Bounce";
    static constexpr const char* BOUNCE_COIN = "Sound/Bounce_coin";
    static constexpr const char* BUTTON = "Sound/Button_click";
    static constexpr const char* UPGRADE = "Sound/Upgrade";
    static constexpr const char* COLLECT = "Sound/Collect_button";
    static constexpr const char* LEVEL_UP_BOUNCE = "Sound/Drop_box";
    static constexpr const char* LEVEL_UP = "Sound/Level_up";
    static constexpr const char* DIE = "Sound/Break";

    // Every id, in the order they are loaded.
    static constexpr std::array<const char*, 15> ALL_SOUNDS = {
        BGM,    GAME_START, MOVE,    BOOST,           GEAR,     JUMP, AIR_WIND, BOUNCE, BOUNCE_COIN,
        BUTTON, UPGRADE,    COLLECT, LEVEL_UP_BOUNCE, LEVEL_UP, DIE};

    // Loaded clips by id; an id whose resource is not a clip maps to an empty clip.
    static inline std::map<std::string, std::shared_ptr<eng::AudioClip>> CACHED_AUDIOS;

    // Loads and registers every id once; nothing when already done.
    static void preacache_sound();
    static void load_and_cache(const std::string& path);
};
