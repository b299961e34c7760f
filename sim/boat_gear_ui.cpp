/*
 * Runs a timing gauge that drains from full to empty and turns a tap into a grade and a boost
 * multiplier. set_next_gear() fills it, sets the drain rate and sizes the zones; update() lowers
 * the fill until get_gear_vaule() stops it or it runs dry and wrecks the boat. The images' fill
 * amounts are the working state that draining, drawing and grading share, and is_input_moded_
 * decides whether the gauge moves.
 */
#include "sim/boat_gear_ui.h"

#include "audio/sound_manager.h"
#include "core/e_game_state.h"
#include "core/in_game_mgr.h"
#include "core/object_mgr.h"
#include "core/setup.h"
#include "data/json_data_mgr.h"
#include "engine/platform/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/time/time.h"
#include "engine/tween/sequence.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "services/hly_helper.h"
#include "sim/boat_controller.h"
#include "sim/cam_script.h"

namespace {

constexpr const char* CHANGE_GEAR_SOUND = "Sound/Change_gear";
constexpr float SOUND_VOLUME = 0.6f;
constexpr float INFO_PULSE_SCALE = 1.5f;            // counter scale at the top of its pulse
const glm::vec3 TAP_PUNCH_SCALE{0.3f, 0.3f, 0.0f};  // gauge punch on a tap
constexpr float TAP_PUNCH_DURATION = 0.2f;          // s

float fill_of(const eng::Ref<eng::Image>& img) {
    return img ? img->fill_amount() : 0.0f;
}

void set_fill(const eng::Ref<eng::Image>& img, float fill) {
    if (img) img->set_fill_amount(fill);
}

float player_boost_sec() {
    return JsonDataMgr::inst_ ? JsonDataMgr::inst_->user_.boost_sec_ : 0.0f;
}

// The shake lasts for the player's boost time; without player data that is 0, which leaves only
// the zoom in and out.
void punch_camera(float zoom, float shake) {
    CamScript* cam = ObjectMgr::inst_ ? ObjectMgr::inst_->cam_script_.get() : nullptr;
    if (cam) cam->set_cam_produce(zoom, shake, player_boost_sec());
}

}  // namespace

void BoatGearUI::describe(eng::FieldList<BoatGearUI>& f) {
    f.add("img_input_", &BoatGearUI::img_input_)
        .add("img_crazy_", &BoatGearUI::img_crazy_)
        .add("img_perfect_", &BoatGearUI::img_perfect_)
        .add("input_arrow_", &BoatGearUI::input_arrow_)
        .add("limit_particle_", &BoatGearUI::limit_particle_)
        .add("gear_info_", &BoatGearUI::gear_info_);
}

// cur_gear_lv_ has to be stored before generate_perfect_gage() runs, as the zones are sized from
// it.
void BoatGearUI::set_next_gear(int32_t cur_gear_lv) {
    const Setup& s = Setup::current();
    cur_gear_lv_ = cur_gear_lv;
    is_input_moded_ = true;
    // A full gauge lasts 1 / cur_speed_ seconds: a rate of 0.5 leaves 2 s to tap.
    cur_speed_ = s.GEAR_SPEED + s.GEAR_VELOCITY_PER_LV * static_cast<float>(cur_gear_lv);
    set_fill(img_input_, 1.0f);
    if (SoundManager::s_Inst) {
        const glm::vec3 at = ObjectMgr::inst_ ? ObjectMgr::inst_->get_cam_pos() : glm::vec3(0.0f);
        SoundManager::s_Inst->PlayEffect(at, CHANGE_GEAR_SOUND, false, SOUND_VOLUME);
    }
    generate_perfect_gage();
}

// The crazy zone is a share of the perfect fill read back from its image, so the perfect zone must
// be set first: a perfect fill of 0.3 and a ratio of 0.5 give 0.15.
void BoatGearUI::generate_perfect_gage() {
    const Setup& s = Setup::current();
    set_fill(img_perfect_,
             s.MAX_PERFECT_RATIO - s.PERFECT_RATIO_PER_LEVEL * static_cast<float>(cur_gear_lv_));
    set_fill(img_crazy_, fill_of(img_perfect_) * s.CRAZY_RATIO);
}

float BoatGearUI::get_gear_vaule(eInputResult& ret_result) {
    is_input_moded_ = false;
    const Setup& s = Setup::current();
    const float f = fill_of(img_input_);
    const float c = fill_of(img_crazy_);
    const float p = fill_of(img_perfect_);
    float accel = OK_ACCEL;
    // The narrowest zone is tested first. Equality must count as a hit because update() trims a
    // zone to the needle: a crazy fill of 0.15 with the gauge drained to 0.10 has itself become
    // 0.10 by now.
    if (c >= f) {
        ret_result = eInputResult::kCrazy;
        accel = s.CRAZY_ACCEL;
        punch_camera(s.CRAZY_Z_ZOOM_POS, s.CRAZY_Z_SHAKE_VAL);
    } else if (p >= f) {
        ret_result = eInputResult::kPerfect;
        accel = s.PERFECT_ACCEL;
        punch_camera(s.PERFECT_Z_ZOOM_POS, s.PERFECT_Z_SHAKE_VAL);
    } else if (p + s.GOOD_LIMIT_RATIO >= f) {
        // The good band is a fixed width above the perfect zone: with p at 0.3 and a limit of 0.1,
        // a tap at 0.35 is good and one at 0.45 is a plain OK.
        ret_result = eInputResult::kGood;
        accel = s.GOOD_ACCEL;
        punch_camera(s.GOOD_Z_ZOOM_POS, s.GOOD_Z_SHAKE_VAL);
    } else {
        ret_result = eInputResult::kOk;
    }
    // A punch still running from the last tap would make this one settle off unit scale.
    eng::kill_tweens(*transform());
    transform()->set_local_scale(glm::vec3(1.0f));
    eng::do_punch_scale(*transform(), TAP_PUNCH_SCALE, TAP_PUNCH_DURATION, 1, 1.0f);
    return accel;
}

void BoatGearUI::update_gear_info(int32_t cur_lv, int32_t max_lv) {
    if (!gear_info_) return;
    // cur_lv runs one ahead of the number shown: 3 with a limit of 5 prints 2/5.
    gear_info_->set_text(eng::Log::compose(GEAR_INFO_FORMAT, cur_lv - 1, max_lv));
    eng::Transform& t = *gear_info_->transform();
    eng::kill_tweens(t);
    t.set_local_scale(glm::vec3(1.0f));
    auto seq = eng::TweenManager::instance().sequence();
    seq->set_target(&t);
    seq->append(eng::do_scale(t, INFO_PULSE_SCALE, TWEEN_DURATION));
    seq->append(eng::do_scale(t, 1.0f, TWEEN_DURATION));
}

// Showing the gauge refills it but does not start it: is_input_moded_ stays as it was, and
// set_next_gear() begins the drain.
void BoatGearUI::show_gear(bool bshow) {
    game_object()->set_active(bshow);
    if (!bshow) return;
    set_fill(img_input_, 1.0f);
    generate_perfect_gage();
}

void BoatGearUI::update() {
    // Done ahead of the early return, so the particle also goes off after a tap or an empty gauge
    // clears the flag.
    if (limit_particle_ && limit_particle_->active_self() != is_input_moded_) {
        limit_particle_->set_active(is_input_moded_);
    }
    if (!is_input_moded_ || !img_input_) return;
    const float fill = img_input_->fill_amount() - cur_speed_ * eng::Time::delta_time();
    img_input_->set_fill_amount(fill);
    // A fill of 0.25 puts the needle at 90 degrees.
    if (input_arrow_) input_arrow_->set_local_euler_angles({0.0f, 0.0f, fill * ROTATE_MAX});
    // Once the needle is inside a zone, the zone is drawn only up to the needle.
    if (img_crazy_ && fill < img_crazy_->fill_amount()) img_crazy_->set_fill_amount(fill);
    if (img_perfect_ && fill < img_perfect_->fill_amount()) img_perfect_->set_fill_amount(fill);
    if (img_input_->fill_amount() <= 0.0f) on_gauge_empty();
}

void BoatGearUI::on_gauge_empty() {
    // The gauge is spent: it stops here, so a scene without the UI hub (which hides it on
    // kResult) does not break the boat again next frame.
    is_input_moded_ = false;
    InGameMgr* mgr = InGameMgr::inst_;
    // Only a run's gauge breaks the boat: one left draining over the lobby must not end a run
    // that is not there.
    if (mgr && mgr->game_state() != eGameState::kPlay) {
        eng::Log::warning("Gear gauge ran out outside a run (state {0}); ignored",
                          static_cast<int>(mgr->game_state()));
        return;
    }
    // The boat is wrecked while the state is still kPlay; only then does the run move to its
    // result.
    if (BoatController* boat = mgr ? mgr->boat() : nullptr) boat->set_dead();
    if (mgr) mgr->change_state(eGameState::kResult);
    HLY_Helper::FA_LogEvent("Gameover_Reason", "GameoverReason", "Destroy");
}
