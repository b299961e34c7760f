// Shared constants of the game: resource paths, limits and the game-server application id.
#pragma once

#include <string>

namespace eng {
class Transform;
}

class Def {
public:
    static constexpr int NICK_LIMIT = 18;  // characters of a nickname sent to the game server

    static constexpr const char* BOAT_EFF_1 = "effect/wave_partcle1";
    static constexpr const char* BOOST_EFF_1 = "effect/wave_partcle2";
    static constexpr const char* BOOST_EFF_2 = "effect/wave_partcle3";
    static constexpr const char* BOOST_EFF_3 = "effect/wave_partcle4";
    static constexpr const char* COIN_EFF_1_UI = "effect/coin_effect01";
    static constexpr const char* COIN_EFF_2 = "effect/coin_effect02";
    static constexpr const char* BOAT_UPGRADE = "effect/upgrade_effect";
    static constexpr const char* SKIN_ADD_EFF = "effect/level_up";
    static constexpr const char* LANDING_EFFECT = "effect/effect_jump00";
    static constexpr const char* DIST_MARKER = "Prefab/dist_marker";
    static constexpr const char* APP_ID = "681";

    // The game-server base URL, a deployment setting; empty turns game-server traffic off.
    static std::string get_net_url();

    // The opening animation of dialogs and panels: scale 0 to 1 in 0.7 s with a bounce, on real
    // time so it also plays while a pause has stopped the game.
    static void set_tween_out_bounce_scale(eng::Transform& target);
    // True when no opening animation runs on the target; dialog buttons wait for it.
    static bool is_tween_complete(const eng::Transform& target);
};
