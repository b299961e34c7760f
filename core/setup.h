// The tuning record of feel constants: one component in the in-game scene, whose fields the
// scene may override. Speeds in world units per second, times in seconds, gauge ratios of the
// full circle (1.0 = full).
#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>

#include "engine/resources/field_list.h"
#include "engine/scene/component_of.h"

class Setup : public eng::ComponentOf<Setup> {
public:
    float GOOD_ACCEL = 1.2f;                 // boost multiplier for a good tap
    float PERFECT_ACCEL = 1.5f;              // boost multiplier for a perfect tap
    float CRAZY_ACCEL = 2.0f;                // boost multiplier for a crazy tap
    float GEAR_VELOCITY_PER_LV = 0.1f;       // gauge drain speed added per gear, 1/s
    float GEAR_SPEED = 0.2f;                 // base gauge drain, fraction of the gauge per s
    float STOP_ACCEL_RATIO = -0.25f;         // braking per s as a fraction of the speed
    float BOUND_SPEED_SUB_RATIO = 0.3f;      // share of the speed kept at each water contact
    float MAX_PERFECT_RATIO = 0.15f;         // perfect zone at gear 0, gauge fraction
    float GOOD_LIMIT_RATIO = 0.1f;           // good band above the perfect zone, gauge fraction
    float PERFECT_RATIO_PER_LEVEL = 0.015f;  // perfect-zone shrink per gear, gauge fraction
    float CRAZY_RATIO = 0.2f;                // crazy zone, fraction of the perfect zone
    float JUMP_BOOST_MIN_SPEED = 150.0f;     // speed at which the jump lift is full, units/s
    float FIRST_BOUND_JUMP_UP = 3.0f;        // upward force per unit of speed, first contact
    float BOOST_SPEED_SAVE_RATIO = 0.1f;     // share of a boost kept when it ends
    float GOOD_Z_ZOOM_POS = 1.0f;            // camera push-in for good, units
    float GOOD_Z_SHAKE_VAL = 0.05f;          // camera shake strength for good
    float PERFECT_Z_ZOOM_POS = 2.0f;         // camera push-in for perfect, units
    float PERFECT_Z_SHAKE_VAL = 0.1f;        // camera shake strength for perfect
    float CRAZY_Z_ZOOM_POS = 3.0f;           // camera push-in for crazy, units
    float CRAZY_Z_SHAKE_VAL = 0.2f;          // camera shake strength for crazy
    glm::vec3 SELECT_MODE_POS{8.4f, 4.8f, 3.0f};            // camera local position, skin view
    glm::vec3 SELECT_MODE_ROT{11.9f, -104.0f, 3.7f};        // camera local Euler degrees, skin view
    float SELECT_TWEEN_DURATION = 0.3f;                     // camera move into the skin view, s
    float BOUNCE_BALANCE = 0.8f;                            // rating from which a landing is level
    glm::vec4 BOUNCE_LV_1_COLOR{1, 1, 1, 1};                // ring tint, balanced
    glm::vec4 BOUNCE_LV_2_COLOR{1, 1, 1, 1};                // ring tint, rating >= 0.6
    glm::vec4 BOUNCE_LV_3_COLOR{1, 1, 1, 1};                // ring tint, rating >= 0.4
    glm::vec4 BOUNCE_LV_4_COLOR{1, 1, 1, 1};                // ring tint, rating >= 0.2
    glm::vec4 BOUNCE_LV_FAIL_COLOR{1, 0, 0, 1};             // ring tint below 0.2
    glm::vec4 BOUNCE_BALANCE_COLOR{1, 0.517f, 0, 1};        // water flash on a level landing
    glm::vec4 BOUNCE_BALANCE_COLOR_TO{1, 0.917f, 0.7f, 1};  // colour the flash fades to
    float BOUNCE_COLOR_TWEEN_DURATION = 0.3f;               // that fade, s
    int64_t BOUNCE_GOLD_REWARD = 100;                       // landing bonus per level step, gold
    int32_t ADS_UPGRADE_PLAY_CNT = 5;                       // jumped runs per ad-paid upgrade
    int64_t FIRST_GAME_GOLD_GIVE = 1000;                    // gold for the very first run

    static Setup* inst_;

    // The scene's tuning, or the built-in values when no scene has one.
    static const Setup& current();

    // Every tuning value may be set in the scene.
    static void describe(eng::FieldList<Setup>& f);

    void awake() override;
    void on_destroy() override;
};
