/*
 * Keeps a camera rig behind the boat at a distance set by its speed and an eased boost. update()
 * turns and places the rig, while punches and the flight to skin selection tween main_cam_ itself,
 * so the two movements add up instead of overwriting each other. In selection mode the camera is
 * taken off the rig and update() does nothing until the mode ends.
 */
#include "sim/cam_script.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "core/e_game_state.h"
#include "core/in_game_mgr.h"
#include "core/setup.h"
#include "core/util.h"
#include "engine/platform/random.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/time/time.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "sim/boat_controller.h"
#include "sim/road_manager.h"

namespace {

constexpr float SHAKE_TRIM = 0.3f;      // s of the boost not spent shaking (zoom in and out)
constexpr int SHAKE_VIBRATO = 10;       // jolts over the shake
constexpr float SHAKE_RANDOMNESS = 90;  // degrees of direction spread

// One Euler angle stepped toward its target; a new target is drawn on arrival.
float wander_axis(float current, float& target, float step, float min, float max) {
    float next = current;
    // The newly drawn target takes effect on the next call; this step still ends on the old one.
    if (Util::move_to_ward(next, current, target, step)) {
        target = eng::Random::game().range(min, max);
    }
    return next;
}

}  // namespace

void CamScript::describe(eng::FieldList<CamScript>& f) {
    f.add("main_cam_", &CamScript::main_cam_).add("pivot_node_", &CamScript::pivot_node_);
}

void CamScript::awake() {
    cam_mover_ = transform();
    reset_game();
}

// The rig's rotation is left alone here; update_recover_rotate() straightens it during the run.
void CamScript::reset_game() {
    if (cam_mover_) cam_mover_->set_local_position(glm::vec3(0.0f));
    if (main_cam_) main_cam_->set_local_position(glm::vec3(0.0f));
    cur_boost_ratio_ = 1.0f;
    target_boost_ratio_ = 1.0f;
}

void CamScript::set_boat(eng::Transform* boat_obj) {
    target_boat_ = boat_obj;
}

// Moves the rig by the same distance as the origin shift, so the gap to the boat is kept: with a
// shift of 200, a boat at 201 and a rig at 195 become 1 and -5.
void CamScript::on_boat_pos_reset() {
    if (!cam_mover_) return;
    glm::vec3 p = cam_mover_->local_position();
    p.z -= RoadManager::ROAD_DIST;
    cam_mover_->set_local_position(p);
}

// The three steps run one after another. A duration of 2 s gives 0.2 s in, 1.7 s of shaking and
// 0.2 s back; below 0.3 s the shake is clamped to nothing.
void CamScript::set_cam_produce(float zoom_pos, float shake_value, float duration) {
    if (!main_cam_) return;
    eng::Transform& cam = *main_cam_;
    auto seq = eng::TweenManager::instance().sequence();
    seq->set_target(&cam);
    seq->append(eng::do_local_move_z(cam, zoom_pos, ZOOM_DURATION));
    seq->append(eng::do_shake_position(cam, std::max(duration - SHAKE_TRIM, 0.0f), shake_value,
                                       SHAKE_VIBRATO, SHAKE_RANDOMNESS, false, true));
    seq->append(eng::do_local_move(cam, glm::vec3(0.0f), ZOOM_DURATION));
}

void CamScript::set_boat_select_mode(bool bset) {
    boat_select_mode_ = bset;
    if (!main_cam_) return;
    eng::Transform& cam = *main_cam_;
    const Setup& s = Setup::current();
    // A punch still running would fight the flight to the viewpoint.
    eng::kill_tweens(cam);
    if (bset) {
        // Without a parent, local coordinates are world coordinates, so SELECT_MODE_POS is a point
        // in the world. On the way back the target is zero under the pivot, the rest pose.
        cam.set_parent(nullptr, true);
        eng::do_local_move(cam, s.SELECT_MODE_POS, s.SELECT_TWEEN_DURATION);
        eng::do_local_rotate(cam, s.SELECT_MODE_ROT, s.SELECT_TWEEN_DURATION);
    } else {
        cam.set_parent(pivot_node_.get(), true);
        eng::do_local_move(cam, glm::vec3(0.0f), s.SELECT_TWEEN_DURATION);
        eng::do_local_rotate(cam, glm::vec3(0.0f), s.SELECT_TWEEN_DURATION);
    }
}

// Stops every running tween in the game, not just the camera's.
void CamScript::on_pause_to_home() {
    eng::TweenManager::instance().kill_all();
}

void CamScript::update() {
    if (!target_boat_ || !cam_mover_ || boat_select_mode_) return;
    const eGameState state = InGameMgr::inst_ ? InGameMgr::inst_->game_state() : eGameState::kError;
    if (state == eGameState::kReady || state == eGameState::kResetPlay) {
        update_idle_rotate();
    } else if (state == eGameState::kPlay) {
        update_recover_rotate();
    }
    update_follow();
    // Comes last because it measures from where the rig has just been placed.
    update_near_fade();
}

void CamScript::update_near_fade() {
    if (!main_cam_) return;
    eng::Camera* camera = main_cam_->game_object()->get_component<eng::Camera>();
    if (!camera) return;
    // With the camera 12 units from the boat, the fade distance is 9.5.
    camera->set_fade_clear_from(glm::distance(main_cam_->position(), target_boat_->position()) -
                                BOAT_CLEARANCE);
}

void CamScript::update_idle_rotate() {
    const glm::vec3 e = cam_mover_->local_euler_angles();
    const float step = IDLE_CAM_ROT_SPEED * eng::Time::delta_time();
    // Angles are made signed first: 350 degrees becomes -10, which is 15 away from a target of -25
    // rather than 325.
    const float x = wander_axis(Util::make_rotate_360_to_180_degree(e.x), target_rotate_.x, step,
                                IDLE_ROTATE_X_MIN, IDLE_ROTATE_X_MAX);
    const float y = wander_axis(Util::make_rotate_360_to_180_degree(e.y), target_rotate_.y, step,
                                IDLE_ROTATE_Y_MIN, IDLE_ROTATE_Y_MAX);
    cam_mover_->set_local_euler_angles({x, y, e.z});
}

void CamScript::update_recover_rotate() {
    const glm::quat q = cam_mover_->local_rotation();
    // The absolute value is needed because q and -q are the same rotation. The limit is met within
    // about 0.16 degrees of straight, after which the rig is no longer written.
    if (std::abs(glm::dot(q, glm::identity<glm::quat>())) > RECOVERED_DOT) return;
    const glm::vec3 e = cam_mover_->local_euler_angles();
    const float step = IDLE_CAM_RECOVER_SPEED * eng::Time::delta_time();
    float x = 0.0f;
    float y = 0.0f;
    Util::move_to_ward(x, Util::make_rotate_360_to_180_degree(e.x), 0.0f, step);
    Util::move_to_ward(y, Util::make_rotate_360_to_180_degree(e.y), 0.0f, step);
    cam_mover_->set_local_euler_angles({x, y, e.z});
}

void CamScript::update_follow() {
    const BoatController* boat = target_boat_->game_object()->get_component<BoatController>();
    if (!boat) return;
    target_boost_ratio_ = boat->cur_boost();
    if (target_boost_ratio_ != cur_boost_ratio_) {
        // At 1.5 per second, a boost going from 1 to 2.5 takes 1 s to reach the follow distance in
        // full.
        Util::move_to_ward(cur_boost_ratio_, cur_boost_ratio_, target_boost_ratio_,
                           BOOST_FOLLOW_FACTOR * eng::Time::delta_time());
    }
    const float v = boat->cur_speed() * cur_boost_ratio_;
    if (v < MIN_FOLLOW_SPEED) return;
    const glm::vec3 boat_pos = target_boat_->local_position();
    const glm::vec3 p = cam_mover_->local_position();
    // At 150 units/s the rig sits 10 units back. The distance is not capped: 600 units/s gives 40.
    cam_mover_->set_local_position({p.x, boat_pos.y, boat_pos.z - v / SPEED_FACTOR * CAM_DIST_MAX});
}
