// The water plane travelling under the boat: idle water while the boat sits slowly, the flight
// guides while it is high, and gold with a flash of the water for a balanced contact.
#pragma once

#include <cstdint>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/resources/field_list.h"
#include "engine/scene/component_of.h"
#include "engine/scene/ref.h"

namespace eng {
class GameObject;
class MeshRenderer;
class Transform;
}  // namespace eng

class Setup;

class BoatButtom : public eng::ComponentOf<BoatButtom> {
public:
    static constexpr float HIDE_CHECK_SPEED = 10.0f;       // units/s; faster hides the idle water
    static constexpr float HEIGHT_INTERVAL = 2.0f;         // units above the plane; higher hides it
    static constexpr float JUMP_GUIDE_SHOW_HEIGHT = 3.0f;  // units; higher shows the guides
    static constexpr float UPDATE_INTERVAL = 0.1f;         // game-time s between checks
    static constexpr const char* WATER_COLOR_NAME = "_Color";
    static constexpr float SOUND_VOLUME = 0.6f;

    eng::Ref<eng::GameObject> idle_effect_;  // wired
    eng::Ref<eng::MeshRenderer> water_ren_;  // wired: the water surface
    eng::Ref<eng::Transform> target_boat_;   // the boat root
    glm::vec4 water_orig_color_{1.0f};       // the water's own colour, read on creation
    double next_update_time_ = 0.0;          // game-time s
    int32_t balanced_landing_cnt_ = 0;       // landings that paid the balance bonus, this session

    void on_water_bounce_event(float ratio);
    void set_boat(eng::Transform* boat);

    // Idle water only while the boat sits low and slow; boat_pos is its world position.
    void update_idle_effect(const glm::vec3& boat_pos);
    // The jump guide and the balance guide while the boat is high after the last tap.
    void update_flight_guides();
    void spawn_coin_effect();
    // The water flashes the balance colour, fades toward the second one, then is itself again.
    void flash_water(const Setup& s);

    static void describe(eng::FieldList<BoatButtom>& f);

    void awake() override;
    void update() override;
};
