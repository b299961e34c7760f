// The game's static toolbox: gold and number formats, nickname shortening, angle and approach
// helpers, scene searches and small loaders.
#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "core/rps.h"
#include "data/binary_file.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

class Util {
public:
    // "1,234", "12,345,678"; plain below 1000.
    static std::string GetCommaNumber(int64_t _num);
    // The on-screen gold format: "999,999", "1.234M", "1.234B", "1.234T" (digits cut, not rounded).
    static std::string GetDisplayGoldBeginM(int64_t _gold, bool _make_dollors);
    // The short gold format: "1K", "1.25K", "12.3K", "123K".
    static std::string GetDisplayGoldBeginK(int64_t _gold, bool _showDecimalPlace);
    // The first _limit characters and ".." when the nickname is longer.
    static std::string get_limit_nick(std::string_view _nick, int _limit);

    // One step of _curr towards _target by at most _speed; true once it has arrived.
    static bool move_to_ward(float& _ret_now, float _curr, float _target, float _speed);
    // Folds an angle into the signed range: 270 -> -90, 725 -> 5.
    static float make_rotate_360_to_180_degree(float _angle);
    // The folded yaw of a rotation that looks along _move_dir with world up.
    static float get_y_rotate_from_move_direction(const glm::vec3& _move_dir);

    // The first object named _node_name in a depth-first, pre-order walk from _target itself.
    static eng::GameObject* find_game_object(eng::GameObject* _target, std::string_view _node_name);

    // The opacity of the image on _target and on every descendant that has one (inactive ones
    // too); their colours stay.
    static void set_image_alpha(eng::Transform* _target, float _alpha);
    // The colour of the image on _target and on every descendant that has one (inactive too).
    static void set_image_color(eng::Transform* _target, const glm::vec4& _col);

    // The save-file helpers of the toolbox: "<persistent folder>/<name>.bytes".
    static bool SaveBinaryFile(std::string_view _text, std::string_view _name) {
        return BinaryFile::SaveBinaryFile(_text, _name);
    }
    static BinaryLoadResult LoadBinaryData(std::string_view _name) {
        return BinaryFile::LoadBinaryData(_name);
    }

    // Whether the text is a decimal floating-point number.
    static bool is_number_string(std::string_view _num_str);
    // False for an empty text and for one that contains "0.000".
    static bool is_valid_json_string(std::string_view _str);

    static eRPSResult rps_result(eRPSType _p1, eRPSType _p2);
    static std::pair<eRPSResult, eRPSResult> rps_results(eRPSType _p1, eRPSType _p2);
    static eRPSType get_wining_rps_type(eRPSType _rps);
};
