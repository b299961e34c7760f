/*
 * Small stateless helpers for display text, angles, object lookup, number checks, the
 * rock-paper-scissors rules and image tinting. The gold formats share one path: the magnitude is
 * cut into comma groups, the number of groups picks the unit letter, and the sign is put back
 * last. They work on digits as text, so amounts are truncated and never rounded up.
 */
#include "core/util.h"

#include <charconv>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/image.h"

namespace {

// The last group runs to the end of the text: substr clamps the oversized count that npos gives.
// Text without a comma comes back as a single group.
std::vector<std::string> split_groups(const std::string& comma_text) {
    std::vector<std::string> groups;
    size_t start = 0;
    while (true) {
        const size_t comma = comma_text.find(',', start);
        groups.push_back(comma_text.substr(start, comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return groups;
}

// Amounts of 10^15 and more get "Q" (quadrillions) and "Qi" (quintillions) so that a huge amount
// never reads as a small one.
const char* unit_for_groups(size_t groups) {
    // The count includes the leading group, so "1,234" has two groups and is in thousands. An
    // int64_t has at most 19 digits, hence seven groups, which is the default case.
    switch (groups) {
        case 2:
            return "K";
        case 3:
            return "M";
        case 4:
            return "B";
        case 5:
            return "T";
        case 6:
            return "Q";
        default:
            return "Qi";
    }
}

// The digits of v in groups of three: "1,234,567".
std::string group_digits(uint64_t v) {
    const std::string digits = std::to_string(v);
    // A length divisible by three must start with a full group, or the result would begin with a
    // comma.
    const size_t first = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
    std::string out(digits, 0, first);
    for (size_t i = first; i < digits.size(); i += 3) {
        out.push_back(',');
        out.append(digits, i, 3);
    }
    return out;
}

// The decimals of the short format: at most two digits, trailing zeros of the group dropped.
std::string short_decimals(const std::string& h, const std::string& f) {
    // h is the leading group and f the three digits after it. With one leading digit, 1,234 gives
    // ".23", 1,500 gives ".5", 1,050 gives ".05" and 1,005 gives nothing.
    if (h.size() == 1) {
        if (f.compare(0, 2, "00") == 0) return "";
        if (f[1] == '0') return "." + f.substr(0, 1);
        return "." + f.substr(0, 2);
    }
    // Two leading digits leave room for one decimal: 12,345 gives ".3" and 12,045 none. Three
    // leading digits get no decimals.
    if (h.size() == 2 && f[0] != '0') return "." + f.substr(0, 1);
    return "";
}

uint64_t magnitude(int64_t v) {
    // Negating the lowest int64_t directly would overflow, so one is added before the negation and
    // given back in unsigned arithmetic.
    return v < 0 ? static_cast<uint64_t>(-(v + 1)) + 1 : static_cast<uint64_t>(v);
}

bool is_type(eRPSType t) {
    return t == eRPSType::kScissors || t == eRPSType::kRock || t == eRPSType::kPaper;
}

// Reads the sequence length from the high bits of the lead byte. A byte that cannot start a
// sequence counts as one, so the caller always advances.
size_t utf8_length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;
}

}  // namespace

std::string Util::GetCommaNumber(int64_t _num) {
    // Negative values also leave here, so the cast below only sees positive ones.
    if (_num < 1000) return std::to_string(_num);
    return group_digits(static_cast<uint64_t>(_num));
}

std::string Util::GetDisplayGoldBeginM(int64_t _gold, bool _make_dollors) {
    const std::string sign = _gold < 0 ? "-" : "";
    std::string t = group_digits(magnitude(_gold));
    const auto groups = split_groups(t);
    // Amounts below a million stay in comma form. From there on the second group is kept whole:
    // 1,234,567 becomes "1.234M".
    if (groups.size() >= 3) {
        t = groups[0] + "." + groups[1] + unit_for_groups(groups.size());
    }
    return (_make_dollors ? "G " : "") + sign + t;
}

std::string Util::GetDisplayGoldBeginK(int64_t _gold, bool _showDecimalPlace) {
    // Past this line there are at least two groups, which the reads of groups[0] and groups[1]
    // rely on.
    if (_gold >= -999 && _gold <= 999) return std::to_string(_gold);
    const auto groups = split_groups(group_digits(magnitude(_gold)));
    const char* unit = groups.size() <= 5 ? unit_for_groups(groups.size()) : "K";
    const std::string& h = groups[0];
    const std::string& f = groups[1];
    std::string out = h;
    // 1,234 becomes "1.23K" with decimals and "1K" without.
    if (_showDecimalPlace) out += short_decimals(h, f);
    out += unit;
    return _gold < 0 ? "-" + out : out;
}

std::string Util::get_limit_nick(std::string_view _nick, int _limit) {
    // Count characters, not bytes: nicknames are UTF-8.
    size_t pos = 0;
    int count = 0;
    while (pos < _nick.size() && count < _limit) {
        pos += utf8_length(static_cast<unsigned char>(_nick[pos]));
        ++count;
    }
    // The loop also stops when the limit falls exactly on the last character, so a nickname of
    // just that length gets no dots. With a limit of 3, "abcd" becomes "abc..".
    if (pos >= _nick.size()) return std::string(_nick);
    return std::string(_nick.substr(0, pos)) + "..";
}

// _speed is the largest step for this call, so a caller moving over time must scale it by the
// frame time. From 0 towards 10 with step 4 the results are 4, 8 and then 10, the last with true.
bool Util::move_to_ward(float& _ret_now, float _curr, float _target, float _speed) {
    const float d = _target - _curr;
    if (_speed >= std::fabs(d)) {
        _ret_now = _target;
    } else {
        _ret_now = _curr + _speed * (d >= 0.0f ? 1.0f : -1.0f);
    }
    // Catches a step that rounding carried onto or past the target, so that arrival is still
    // reported.
    if ((d <= 0.0f && _ret_now <= _target) || (d >= 0.0f && _ret_now >= _target)) {
        _ret_now = _target;
        return true;
    }
    return false;
}

// For input of zero or more the result lies above -180 and up to 180: 350 becomes -10, 180 stays
// and 450 becomes 90. The casual bot relies on this to read a slight tilt as a small signed angle.
float Util::make_rotate_360_to_180_degree(float _angle) {
    if (std::fabs(_angle) > 360.0f) _angle = std::fmod(_angle, 360.0f);
    if (_angle > 180.0f) _angle -= 360.0f;
    return _angle;
}

float Util::get_y_rotate_from_move_direction(const glm::vec3& _move_dir) {
    // Left-handed, y up: yaw 0 looks along +z, yaw 90 along +x.
    if (_move_dir.x == 0.0f && _move_dir.z == 0.0f) return 0.0f;
    float yaw = static_cast<float>(std::atan2(_move_dir.x, _move_dir.z) * 180.0 / std::numbers::pi);
    // This also turns -180, which atan2 gives for a negative zero x, into 180, so straight back
    // has one value. Directly left goes from -90 to 270 here and back to -90 below.
    if (yaw < 0.0f) yaw += 360.0f;
    return make_rotate_360_to_180_degree(yaw);
}

// The target itself is tested before its descendants.
eng::GameObject* Util::find_game_object(eng::GameObject* _target, std::string_view _node_name) {
    if (!_target) return nullptr;
    if (_target->name() == _node_name) return _target;
    return _target->find_in_descendants(_node_name);
}

bool Util::is_number_string(std::string_view _num_str) {
    // Surrounding white space is allowed, as number parsing of user text usually allows.
    while (!_num_str.empty() && std::isspace(static_cast<unsigned char>(_num_str.front())))
        _num_str.remove_prefix(1);
    while (!_num_str.empty() && std::isspace(static_cast<unsigned char>(_num_str.back())))
        _num_str.remove_suffix(1);
    // from_chars does not accept a leading plus sign.
    if (!_num_str.empty() && _num_str.front() == '+') _num_str.remove_prefix(1);
    if (_num_str.empty()) return false;
    // The filter keeps out "inf" and "nan", which from_chars would accept. The cast is needed
    // because isdigit is undefined for negative char values, as UTF-8 bytes can be.
    for (char c : _num_str) {
        const bool ok = std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' ||
                        c == 'e' || c == 'E' || c == '+';
        if (!ok) return false;
    }
    double value = 0.0;
    const auto [end, ec] =
        std::from_chars(_num_str.data(), _num_str.data() + _num_str.size(), value);
    // The whole text must be consumed: "1-2" passes the filter, but parsing stops after the 1. A
    // value out of double's range, such as "1e999", is refused too.
    return ec == std::errc() && end == _num_str.data() + _num_str.size();
}

bool Util::is_valid_json_string(std::string_view _str) {
    return !_str.empty() && _str.find("0.000") == std::string_view::npos;
}

// The result is seen from _p1's side: rock against scissors wins, because rock is what beats _p2's
// hand.
eRPSResult Util::rps_result(eRPSType _p1, eRPSType _p2) {
    if (!is_type(_p1)) return eRPSResult::kLose;
    if (!is_type(_p2)) return eRPSResult::kWin;
    if (_p1 == _p2) return eRPSResult::kDraw;
    return get_wining_rps_type(_p2) == _p1 ? eRPSResult::kWin : eRPSResult::kLose;
}

// The first result belongs to _p1 and the second to _p2; for two valid hands they mirror each
// other.
std::pair<eRPSResult, eRPSResult> Util::rps_results(eRPSType _p1, eRPSType _p2) {
    if (!is_type(_p1)) return {eRPSResult::kLose, eRPSResult::kWin};
    if (!is_type(_p2)) return {eRPSResult::kError, eRPSResult::kError};
    const eRPSResult first = rps_result(_p1, _p2);
    if (first == eRPSResult::kDraw) return {eRPSResult::kDraw, eRPSResult::kDraw};
    return {first, first == eRPSResult::kWin ? eRPSResult::kLose : eRPSResult::kWin};
}

// Returns the hand that beats the given one, and kError for a value that is no hand.
eRPSType Util::get_wining_rps_type(eRPSType _rps) {
    switch (_rps) {
        case eRPSType::kScissors:
            return eRPSType::kRock;
        case eRPSType::kRock:
            return eRPSType::kPaper;
        case eRPSType::kPaper:
            return eRPSType::kScissors;
        default:
            return eRPSType::kError;
    }
}

void Util::set_image_alpha(eng::Transform* _target, float _alpha) {
    if (!_target) return;
    for (eng::Image* image : _target->game_object()->get_components_in_children<eng::Image>(true)) {
        image->set_alpha(_alpha);
    }
}

void Util::set_image_color(eng::Transform* _target, const glm::vec4& _col) {
    if (!_target) return;
    for (eng::Image* image : _target->game_object()->get_components_in_children<eng::Image>(true)) {
        image->set_color(_col);
    }
}
