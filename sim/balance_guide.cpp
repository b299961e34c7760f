#include "sim/balance_guide.h"

#include <cmath>

#include "core/formula.h"
#include "core/in_game_mgr.h"
#include "core/setup.h"
#include "core/util.h"
#include "engine/render/animator.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/time/time.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/text.h"
#include "sim/boat_controller.h"
#include "ui/in_game_ui_mgr.h"

namespace {

constexpr float LEVEL_LIMIT = 90.0f;  // degrees of pitch or roll at which that score is gone
constexpr float UPSIDE_DOWN_PENALTY = 2.0f;

float axis_score(float degrees) {
    return (-LEVEL_LIMIT < degrees && degrees < LEVEL_LIMIT)
               ? 1.0f - std::fabs(degrees) / LEVEL_LIMIT
               : 0.0f;
}

// The loaded skin: the animator's object, or the model itself when it has no animator.
eng::Transform* model_of(const BoatController& boat) {
    if (const eng::Animator* ani = boat.boat_ani()) return ani->transform();
    return boat.skin_obj_ ? boat.skin_obj_->transform() : nullptr;
}

// The label names the gold a balanced landing pays, so it is worded as it turns on.
void show_bonus_label(bool show) {
    InGameUIMgr* ui = InGameUIMgr::inst_;
    eng::Text* label = ui ? ui->balance_bonus_gold() : nullptr;
    if (!label) return;
    eng::GameObject* go = label->game_object();
    if (go->active_self() == show) return;
    if (show)
        label->set_text("+" + Util::GetDisplayGoldBeginM(Formula::balance_landing_bonus(), false));
    go->set_active(show);
}

}  // namespace

void BalanceGuide::describe(eng::FieldList<BalanceGuide>& f) {
    f.add("in_rotate_obj_", &BalanceGuide::in_rotate_obj_)
        .add("out_fix_material_", &BalanceGuide::out_fix_material_)
        .add("out_fix_obj_", &BalanceGuide::out_fix_obj_);
}

float BalanceGuide::get_boat_balance_range(const eng::Transform& boat_trans) {
    return get_balance_range_by_euler(boat_trans.euler_angles());
}

float BalanceGuide::get_balance_range_by_euler(const glm::vec3& euler) {
    const float x = Util::make_rotate_360_to_180_degree(euler.x);
    const float y = Util::make_rotate_360_to_180_degree(euler.y);
    const float z = Util::make_rotate_360_to_180_degree(euler.z);
    float sum = axis_score(x);
    // A yaw past 90 is how the angles read a boat that has flipped over or turned round.
    if (y < -LEVEL_LIMIT || y > LEVEL_LIMIT) sum -= UPSIDE_DOWN_PENALTY;
    sum += axis_score(z);
    return sum < 0.0f ? 0.0f : sum * 0.5f;
}

glm::vec4 BalanceGuide::get_balance_color(const Setup& setup, float rating, bool& is_balanced) {
    is_balanced = rating >= setup.BOUNCE_BALANCE;
    if (is_balanced) return setup.BOUNCE_LV_1_COLOR;
    if (rating >= LV_2_RANGE) return setup.BOUNCE_LV_2_COLOR;
    if (rating >= LV_3_RANGE) return setup.BOUNCE_LV_3_COLOR;
    if (rating >= LV_4_RANGE) return setup.BOUNCE_LV_4_COLOR;
    return setup.BOUNCE_LV_FAIL_COLOR;
}

void BalanceGuide::update() {
    if (!ref_boat_) {
        BoatController* boat = InGameMgr::inst_ ? InGameMgr::inst_->boat() : nullptr;
        if (!boat) return;
        ref_boat_ = boat;
        boat_root_ = boat->transform();
    }
    eng::Transform* model = model_of(*ref_boat_);
    if (!model || !boat_root_) return;
    transform()->set_local_position(boat_root_->local_position());
    if (in_rotate_obj_) in_rotate_obj_->set_rotation(model->rotation());
    if (eng::Time::time() < next_update_time_) return;
    next_update_time_ = eng::Time::time() + UPDATE_INTERVAL;
    bool balanced = false;
    const glm::vec4 tint =
        get_balance_color(Setup::current(), get_boat_balance_range(*model), balanced);
    show_bonus_label(balanced);
    if (out_fix_material_) out_fix_material_->set_color(TINT_COLOR_NAME, tint);
    update_pulse(balanced);
}

// The guide hides when the boat comes down; a label left on would hang over the rest of the run.
void BalanceGuide::on_disable() {
    show_bonus_label(false);
}

void BalanceGuide::update_pulse(bool balanced) {
    if (!out_fix_obj_) return;
    eng::Transform& ring = *out_fix_obj_->transform();
    const bool running = pulse_ && pulse_->is_active();
    if (balanced && !running) {
        ring.set_local_scale(glm::vec3(1.0f));
        pulse_ = eng::do_scale(ring, PULSE_SCALE, PULSE_DURATION);
        pulse_->set_ease(eng::Ease::kLinear).set_loops(-1, eng::LoopType::kYoyo).set_update(true);
    } else if (!balanced && running) {
        pulse_->kill();
        pulse_.reset();
        ring.set_local_scale(glm::vec3(1.0f));
    }
}
