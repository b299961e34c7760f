// Rates how level the boat model is (1 = level) and shows it in flight: a ring copying the
// model's attitude and an outer ring tinted by the rating, pulsing when a landing would count.
#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <memory>

#include "engine/resources/field_list.h"
#include "engine/scene/component_of.h"
#include "engine/scene/ref.h"

namespace eng {
class GameObject;
class MeshRenderer;
class TweenBase;
class Transform;
}  // namespace eng

class BoatController;
class Setup;

class BalanceGuide : public eng::ComponentOf<BalanceGuide> {
public:
    static constexpr float UPDATE_INTERVAL = 0.1f;  // game-time s between ratings
    static constexpr float LV_2_RANGE = 0.6f;       // rating steps of the tint
    static constexpr float LV_3_RANGE = 0.4f;
    static constexpr float LV_4_RANGE = 0.2f;
    static constexpr const char* TINT_COLOR_NAME = "_TintColor";
    static constexpr float PULSE_SCALE = 1.1f;
    static constexpr float PULSE_DURATION = 0.3f;  // s, real time, each way

    eng::Ref<eng::Transform> in_rotate_obj_;        // wired: copies the model's rotation
    eng::Ref<eng::MeshRenderer> out_fix_material_;  // wired: the tinted outer ring
    eng::Ref<eng::GameObject> out_fix_obj_;         // wired: the outer ring, pulsed
    eng::Ref<eng::Transform> boat_root_;            // found once the boat exists
    eng::Ref<BoatController> ref_boat_;
    double next_update_time_ = 0.0;          // game-time s
    std::shared_ptr<eng::TweenBase> pulse_;  // the running pulse, if any

    // The rating of a transform's world attitude, 0..1.
    static float get_boat_balance_range(const eng::Transform& boat_trans);
    // The same from world Euler angles in degrees (any range).
    static float get_balance_range_by_euler(const glm::vec3& euler);
    // The tint of a rating and whether it counts as a balanced landing.
    static glm::vec4 get_balance_color(const Setup& setup, float rating, bool& is_balanced);

    // Pulses the outer ring while balanced; stops it, back at unit scale, when not.
    void update_pulse(bool balanced);

    static void describe(eng::FieldList<BalanceGuide>& f);

    void update() override;
    void on_disable() override;
};
