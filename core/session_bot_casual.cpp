// The casual policy's side of the built-in player: what it reads off the screen for its
// judgement (CasualPlayer) and how its taps and drags reach the game.
#include <glm/vec3.hpp>

#include "core/casual_player.h"
#include "core/in_game_mgr.h"
#include "core/object_mgr.h"
#include "core/session_bot.h"
#include "core/util.h"
#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/time/time.h"
#include "engine/ui/image.h"
#include "sim/boat_controller.h"
#include "sim/boat_gear_ui.h"
#include "ui/in_game_ui_mgr.h"

namespace {

// The needle as drawn, as a fraction of the gauge; a needle at the top reads 360 as 0.
float drawn_needle(const BoatGearUI& gauge) {
    if (!gauge.input_arrow_) return gauge.img_input_ ? gauge.img_input_->fill_amount() : 0.0f;
    const float degrees = gauge.input_arrow_->local_euler_angles().z;
    return (degrees < 0.5f ? 360.0f : degrees) / BoatGearUI::ROTATE_MAX;
}

}  // namespace

void SessionBot::step_casual_gauge() {
    InGameUIMgr* ui = InGameUIMgr::inst_;
    const BoatGearUI* gauge = ui ? ui->gear() : nullptr;
    CasualPlayer::GaugeView view;
    view.time = eng::Time::time();
    if (gauge && gauge->game_object()->active_in_hierarchy() && gauge->img_perfect_) {
        view.live = true;
        view.needle = drawn_needle(*gauge);
        view.zone_top = gauge->img_perfect_->fill_amount();
    }
    if (casual_->wants_tap(view)) tap();
}

void SessionBot::step_casual_flight() {
    InGameMgr* session = InGameMgr::inst_;
    const BoatController* boat = session ? session->boat() : nullptr;
    if (!boat) {
        lift_finger();
        return;
    }
    // The boat as the renderer draws it: the model's attitude in the world.
    const eng::Transform& drawn =
        boat->skin_obj_ ? *boat->skin_obj_->transform() : *boat->transform();
    const glm::vec3 euler = drawn.euler_angles();
    const ObjectMgr* objects = ObjectMgr::inst_;
    CasualPlayer::FlightView view;
    view.ring_shown =
        objects && objects->balance_guide_ && objects->balance_guide_->active_in_hierarchy();
    view.pitch = Util::make_rotate_360_to_180_degree(euler.x);
    view.roll = Util::make_rotate_360_to_180_degree(euler.z);
    view.time = eng::Time::time();
    view.frame_time = eng::Time::delta_time();
    const auto stroke = casual_->fly(view);
    if (!stroke) return;
    if (stroke->press) {
        lift_finger();
        finger_ = eng::Input::reference_to_screen(stroke->at);
        eng::Input::pointer_down(FINGER, finger_);
        finger_down_ = true;
        return;
    }
    if (stroke->lift) {
        lift_finger();
        return;
    }
    if (!finger_down_) return;
    const glm::vec2 at = eng::Input::screen_to_reference(finger_) + stroke->move;
    finger_ = eng::Input::reference_to_screen(at);
    eng::Input::pointer_move(FINGER, finger_);
}
