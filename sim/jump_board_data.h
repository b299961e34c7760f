// The single jump board, placed ahead of the boat after its last boost; fast boats skip its
// collision part and take off from the trigger alone.
#pragma once

#include <glm/vec3.hpp>

#include "engine/resources/field_list.h"
#include "engine/scene/component_of.h"
#include "engine/scene/ref.h"

namespace eng {
class GameObject;
}

class JumpBoardData : public eng::ComponentOf<JumpBoardData> {
public:
    static constexpr float COLLISION_HIDE_SPEED = 60.0f;  // units/s; at or above, no ramp part
    static constexpr float SHOW_AHEAD_DIST = 20.0f;       // units ahead of the boat

    eng::Ref<eng::GameObject> collision_obj_;  // wired in the template: the ramp part

    void show_jump_board(const glm::vec3& boat_pos, float cur_speed);
    void hide_jump_board();
    void on_reset_boat_postion(float road_dist);
    bool active_self() const;

    static void describe(eng::FieldList<JumpBoardData>& f);
};
