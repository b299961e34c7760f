// The camera rig: follows the boat further back the faster it goes, wanders in the lobby,
// punches in on good taps and flies to the skin-selection viewpoint.
#pragma once

#include <glm/vec3.hpp>

#include "engine/resources/field_list.h"
#include "engine/scene/component_of.h"
#include "engine/scene/ref.h"

namespace eng {
class Transform;
}

class CamScript : public eng::ComponentOf<CamScript> {
public:
    static constexpr float IDLE_ROTATE_X_MAX = 10.0f;      // degrees
    static constexpr float IDLE_ROTATE_X_MIN = -10.0f;     // degrees
    static constexpr float IDLE_ROTATE_Y_MAX = 10.0f;      // degrees
    static constexpr float IDLE_ROTATE_Y_MIN = -25.0f;     // degrees
    static constexpr float IDLE_CAM_ROT_SPEED = 0.7f;      // degrees/s, lobby wander
    static constexpr float IDLE_CAM_RECOVER_SPEED = 5.0f;  // degrees/s, straightening in a run
    static constexpr float CAM_DIST_MAX = 20.0f;           // units behind at SPEED_FACTOR
    static constexpr float SPEED_FACTOR = 300.0f;          // units/s
    static constexpr float BOOST_FOLLOW_FACTOR = 1.5f;     // boost ratio per s
    static constexpr float MIN_FOLLOW_SPEED = 1.0f;        // units/s; slower, the rig stays
    // Meshes nearer the camera than the boat less this fade: nothing between the two hides the
    // boat. Half the longest hull and a margin.
    static constexpr float BOAT_CLEARANCE = 2.5f;      // units
    static constexpr float ZOOM_DURATION = 0.2f;       // s, punch in and back out
    static constexpr float RECOVERED_DOT = 0.999999f;  // quaternion dot: counts as straight

    eng::Ref<eng::Transform> main_cam_;     // wired
    eng::Ref<eng::Transform> pivot_node_;   // wired: the main camera's parent in the rig
    eng::Ref<eng::Transform> cam_mover_;    // own transform
    eng::Ref<eng::Transform> target_boat_;  // the boat root
    glm::vec3 target_rotate_{0.0f};         // wander targets, degrees (x, y used)
    float cur_boost_ratio_ = 1.0f;          // eased boost ratio of the follow distance
    float target_boost_ratio_ = 1.0f;       // the boat's current boost multiplier
    bool boat_select_mode_ = false;

    void reset_game();
    void set_boat(eng::Transform* boat_obj);
    void on_boat_pos_reset();
    void set_cam_produce(float zoom_pos, float shake_value, float duration);
    void set_boat_select_mode(bool bset);
    void on_pause_to_home();

    void update_idle_rotate();
    void update_recover_rotate();
    void update_follow();
    void update_near_fade();

    static void describe(eng::FieldList<CamScript>& f);

    void awake() override;
    void update() override;
};
