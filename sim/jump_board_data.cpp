#include "sim/jump_board_data.h"

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

void JumpBoardData::describe(eng::FieldList<JumpBoardData>& f) {
    f.add("collision_obj_", &JumpBoardData::collision_obj_);
}

void JumpBoardData::show_jump_board(const glm::vec3& boat_pos, float cur_speed) {
    transform()->set_local_position({boat_pos.x, 0.0f, boat_pos.z + SHOW_AHEAD_DIST});
    game_object()->set_active(true);
    // A fast boat takes off from the trigger alone; a slow one needs the ramp to get airborne.
    if (collision_obj_) collision_obj_->set_active(cur_speed < COLLISION_HIDE_SPEED);
}

void JumpBoardData::hide_jump_board() {
    game_object()->set_active(false);
}

void JumpBoardData::on_reset_boat_postion(float road_dist) {
    glm::vec3 p = transform()->local_position();
    p.z -= road_dist;
    transform()->set_local_position(p);
}

bool JumpBoardData::active_self() const {
    return game_object() && game_object()->active_self();
}
