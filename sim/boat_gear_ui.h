// The draining timing gauge of a run: grades each tap by how far it has drained and gives the
// boost multiplier; a gauge that empties before the tap breaks the boat.
#pragma once

#include <cstdint>

#include "engine/resources/field_list.h"
#include "engine/scene/component_of.h"
#include "engine/scene/ref.h"
#include "sim/e_input_result.h"

namespace eng {
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace eng

class BoatGearUI : public eng::ComponentOf<BoatGearUI> {
public:
    static constexpr float ROTATE_MAX = 360.0f;     // degrees of needle turn for a full gauge
    static constexpr float TWEEN_DURATION = 0.15f;  // s, each half of the counter pulse
    static constexpr float OK_ACCEL = 1.0f;         // boost multiplier of a plain tap
    static constexpr const char* GEAR_INFO_FORMAT = "{0}/{1}";

    // All wired in the scene. Fills are fractions of the gauge from its empty end.
    eng::Ref<eng::Image> img_input_;            // the draining gauge: remaining time
    eng::Ref<eng::Image> img_crazy_;            // crazy zone
    eng::Ref<eng::Image> img_perfect_;          // perfect zone
    eng::Ref<eng::Transform> input_arrow_;      // the needle
    eng::Ref<eng::GameObject> limit_particle_;  // shown while the gauge is live
    eng::Ref<eng::Text> gear_info_;             // taps used / taps allowed
    int32_t cur_gear_lv_ = 0;                   // gear the gauge was started for
    float cur_speed_ = 0.0f;                    // drain, fraction of the gauge per s
    bool is_input_moded_ = false;               // draining and waiting for a tap

    void set_next_gear(int32_t cur_gear_lv);
    void generate_perfect_gage();
    // Stops the gauge, writes the grade and returns the boost multiplier.
    float get_gear_vaule(eInputResult& ret_result);
    void update_gear_info(int32_t cur_lv, int32_t max_lv);
    void show_gear(bool bshow);
    // The gauge ran out before a tap: the boat breaks and the run ends.
    void on_gauge_empty();

    static void describe(eng::FieldList<BoatGearUI>& f);

    void update() override;
};
