/*
 * Keeps the water plane under the boat and rewards level landings. Nothing happens in the update
 * until set_boat has supplied a target; after that the plane takes the boat's x and z on each
 * update, while idle water and flight guides are re-decided on a slower timer. Landings come in
 * separately through on_water_bounce_event, whose rating decides between a logged failure and the
 * gold, sound and water flash, which relies on the colour stored in awake.
 */
#include "sim/boat_buttom.h"

#include "audio/sound_manager.h"
#include "core/def.h"
#include "core/e_game_state.h"
#include "core/formula.h"
#include "core/in_game_mgr.h"
#include "core/object_mgr.h"
#include "core/setup.h"
#include "data/json_data_mgr.h"
#include "engine/render/material_tweens.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/time/time.h"
#include "engine/tween/tween_manager.h"
#include "services/hly_helper.h"
#include "ui/in_game_ui_mgr.h"
#include "ui/widget_calls.h"

namespace {

constexpr const char* BOUNCE_COIN_SOUND = "Sound/Bounce_coin";

}  // namespace

void BoatButtom::describe(eng::FieldList<BoatButtom>& f) {
    f.add("idle_effect_", &BoatButtom::idle_effect_).add("water_ren_", &BoatButtom::water_ren_);
}

// Read once here because a later read could catch the water in mid-flash. A material without the
// property leaves the stored colour at all ones.
void BoatButtom::awake() {
    if (water_ren_ && water_ren_->shared_material()->has_color(WATER_COLOR_NAME)) {
        water_orig_color_ = water_ren_->color(WATER_COLOR_NAME);
    }
}

void BoatButtom::set_boat(eng::Transform* boat) {
    target_boat_ = boat;
}

void BoatButtom::update() {
    if (!target_boat_) return;
    const glm::vec3 boat_pos = target_boat_->position();
    // Checked before the plane follows, so the gap to the boat is this frame's travel.
    if (eng::Time::time() >= next_update_time_) {
        next_update_time_ = eng::Time::time() + UPDATE_INTERVAL;
        update_idle_effect(boat_pos);
        update_flight_guides();
    }
    transform()->set_position({boat_pos.x, 0.0f, boat_pos.z});
}

void BoatButtom::update_idle_effect(const glm::vec3& boat_pos) {
    const glm::vec3 plane_pos = transform()->position();
    const float dt = eng::Time::delta_time();
    // The plane still stands where the last update left it, so the z gap over dt is the boat's
    // speed: 0.3 units in 0.02 s is 15, above the limit of 10, and hides the idle water. A zero dt
    // counts as standing still.
    const float speed = dt > 0.0f ? (boat_pos.z - plane_pos.z) / dt : 0.0f;
    const bool show = target_boat_->game_object()->active_in_hierarchy() &&
                      boat_pos.y - plane_pos.y <= HEIGHT_INTERVAL && speed <= HIDE_CHECK_SPEED;
    set_visible(idle_effect_.get(), show);
}

void BoatButtom::update_flight_guides() {
    const bool in_flight = InGameMgr::inst_ &&
                           InGameMgr::inst_->game_state() == eGameState::kInputEnd &&
                           target_boat_->local_position().y > JUMP_GUIDE_SHOW_HEIGHT;
    if (InGameUIMgr::inst_) InGameUIMgr::inst_->show_jump_guide(in_flight);
    if (ObjectMgr::inst_) set_visible(ObjectMgr::inst_->balance_guide_.get(), in_flight);
}

void BoatButtom::on_water_bounce_event(float ratio) {
    const Setup& s = Setup::current();
    if (ratio < s.BOUNCE_BALANCE) {
        HLY_Helper::FA_LogEvent("Game_Landing", "LandingGrade", "Falied");
        return;
    }
    HLY_Helper::FA_LogEvent("Game_Landing", "LandingGrade", "Balance");
    ++balanced_landing_cnt_;
    spawn_coin_effect();
    if (JsonDataMgr* data = JsonDataMgr::inst_.get()) {
        // Saved at once: a run left before its result screen keeps the gold it showed.
        data->user_.add_gold(Formula::balance_landing_bonus());
        data->user_.save_user_info();
    }
    if (InGameUIMgr::inst_) InGameUIMgr::inst_->update_top_ui_info();
    if (SoundManager::s_Inst) {
        SoundManager::s_Inst->PlayEffectAttach(target_boat_.get(), BOUNCE_COIN_SOUND, false,
                                               SOUND_VOLUME);
    }
    // This must come before flash_water, or it would kill the new flash too. It stops tweens
    // everywhere, including an earlier flash, whose colour is then overwritten by the new one.
    eng::TweenManager::instance().kill_all();
    flash_water(s);
}

void BoatButtom::spawn_coin_effect() {
    if (!ObjectMgr::inst_ || !target_boat_) return;
    eng::GameObject* coin = ObjectMgr::inst_->instantiate_obj(target_boat_.get(), Def::COIN_EFF_2);
    if (!coin) return;
    coin->transform()->set_local_position(glm::vec3(0.0f));
    coin->set_active(true);
}

void BoatButtom::flash_water(const Setup& s) {
    if (!water_ren_) return;
    eng::MeshRenderer& ren = *water_ren_;
    ren.set_color(WATER_COLOR_NAME, s.BOUNCE_BALANCE_COLOR);
    const glm::vec4 orig = water_orig_color_;
    // The callback holds a Ref and a copy of the colour rather than this object, and checks the
    // Ref in case the renderer has gone by the time the fade ends.
    eng::Ref<eng::MeshRenderer> ref(&ren);
    eng::do_color(ren, s.BOUNCE_BALANCE_COLOR_TO, s.BOUNCE_COLOR_TWEEN_DURATION, WATER_COLOR_NAME)
        ->on_complete([ref, orig] {
            if (ref) ref->set_color(WATER_COLOR_NAME, orig);
        });
}
