// The boat of one run. Sections: set-up and skins; run states; taps and boosts; moving and the
// origin shift; jump, spin and landing; the end of a run; effects and sounds.
#include "sim/boat_controller.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>

#include "audio/sound_data.h"
#include "audio/sound_manager.h"
#include "core/ani_event_receiver.h"
#include "core/def.h"
#include "core/effect_data.h"
#include "core/in_game_mgr.h"
#include "core/object_mgr.h"
#include "core/setup.h"
#include "data/json_data_mgr.h"
#include "engine/input/input.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/application.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/render/animator.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/time/time.h"
#include "services/hly_helper.h"
#include "sim/balance_guide.h"
#include "sim/boat_buttom.h"
#include "sim/boat_gear_ui.h"
#include "sim/cam_script.h"
#include "sim/jump_board_data.h"
#include "sim/road_manager.h"
#include "ui/boat_select_ui.h"
#include "ui/in_game_ui_mgr.h"

namespace {

constexpr const char* SOUND_ENGINE = SoundData::MOVE;
constexpr const char* SOUND_WIND = SoundData::AIR_WIND;
constexpr const char* SOUND_TURBO = SoundData::BOOST;
constexpr const char* SOUND_JUMP = SoundData::JUMP;
constexpr const char* SOUND_BOUNCE = SoundData::BOUNCE;
constexpr const char* SOUND_BREAK = SoundData::DIE;
constexpr const char* ANI_IDLE = "idle";
constexpr const char* ANI_RUN = "run";
constexpr const char* ANI_GOODJOB = "goodjob";

// Tuning defaults stand in when the scene has no tuning record.
const UserInfo* player() {
    // Null until the data manager exists. Callers then use 0 for the upgrade values, so the boat
    // gains no acceleration, boost time or landing bonus.
    return JsonDataMgr::inst_ ? &JsonDataMgr::inst_->user_ : nullptr;
}

BoatGearUI* gauge() {
    return InGameUIMgr::inst_ ? InGameUIMgr::inst_->gear() : nullptr;
}

SoundManager* sound() {
    return SoundManager::s_Inst;
}

// Names the grade for the analytics event. kError leaves the switch and shares the final return
// with values outside the enum.
const char* grade_name(eInputResult result) {
    switch (result) {
        case eInputResult::kOk:
            return "kOk";
        case eInputResult::kGood:
            return "kGood";
        case eInputResult::kPerfect:
            return "kPerfect";
        case eInputResult::kCrazy:
            return "kCrazy";
        case eInputResult::kError:
            break;
    }
    return "kError";
}

}  // namespace

// ---- set-up and skins ----

void BoatController::awake() {
    // A missing body is only logged, since the later uses of rb_ check it. A missing animation
    // node ends the set-up early and leaves input_ani_ null, which is checked as well.
    rb_ = get_component<eng::Rigidbody>();
    if (!rb_) eng::Log::error("BoatController on {0}: no Rigidbody", game_object()->name());
    eng::GameObject* node = game_object()->find_in_descendants(INPUT_ANI_NODE);
    if (!node) {
        eng::Log::error("BoatController on {0}: no child \"{1}\"", game_object()->name(),
                        INPUT_ANI_NODE);
        return;
    }
    input_ani_ = node->get_component<eng::Animator>();
    // The animator stays off until play_boost_effect needs it, and on_input_animation_end turns it
    // off again.
    if (input_ani_) input_ani_->set_enabled(false);
    if (auto* receiver = node->get_component<AniEventReceiver>()) receiver->boat_ = this;
}

void BoatController::attach_effects(eng::GameObject* move, eng::GameObject* boost1,
                                    eng::GameObject* boost2, eng::GameObject* boost3) {
    // Slots are addressed by position through the EFFECT_IDX_ constants: the move effect, three
    // boosts, then the four grade effects. A child that isn't found still takes a slot as null, so
    // the ones after it keep their index.
    effects_ = {move, boost1, boost2, boost3};
    eng::GameObject* node = game_object()->find_in_descendants(INPUT_ANI_NODE);
    for (const char* name :
         {INPUT_OK_EFF_NAME, INPUT_GOOD_EFF_NAME, INPUT_PERFECT_EFF_NAME, INPUT_CRAZY_EFF_NAME}) {
        effects_.emplace_back(node ? node->find_in_descendants(name) : nullptr);
    }
    for (auto& effect : effects_) {
        if (effect) effect->set_active(false);
    }
}

void BoatController::set_boat(const std::string& prefab_path, const glm::vec3& col_pos,
                              const glm::vec2& size, float height_offset) {
    ObjectMgr* cache = ObjectMgr::inst_;
    if (skin_obj_) {
        // Choosing the skin already worn leaves the model and the collider untouched. For another
        // skin the old model is destroyed before its prefab leaves the cache.
        if (cur_skin_prefab_ == prefab_path) return;
        eng::destroy(skin_obj_.get());
        skin_obj_.reset();
        ani_.reset();
        if (cache) cache->uncache_object(cur_skin_prefab_);
    }
    cur_skin_prefab_.clear();
    if (!std::isfinite(height_offset)) {
        eng::Log::error("Boat skin {0}: height offset {1} is not a number; used 0", prefab_path,
                        height_offset);
        height_offset = 0.0f;
    }
    // The collider takes its shape from the skin even if no model can be created below. size.x is
    // the radius and size.y the height.
    if (auto* capsule = get_component<eng::CapsuleCollider>()) {
        capsule->set_center(col_pos);
        capsule->set_radius(size.x);
        capsule->set_height(size.y);
    }
    if (!cache) return;
    // A path that does not load was logged by the cache; the boat then runs without a model.
    cache->cache_object(prefab_path);
    eng::GameObject* model = cache->instantiate_obj(transform(), prefab_path);
    if (!model) return;
    model->transform()->set_local_position({0.0f, height_offset, 0.0f});
    model->set_active(true);
    skin_obj_ = model;
    ani_ = model->get_component_in_children<eng::Animator>(true);
    // The path is stored only once a model exists, so after a failed load the name stays empty and
    // a repeated call tries again.
    cur_skin_prefab_ = prefab_path;
}

// ---- run states ----

void BoatController::reset_game() {
    // Returns the boat to the origin at rest, with no boost and no origin shifts counted. The gear
    // and bounce counters are left to on_start_game, and the spin to on_trigger_enter, which
    // overwrites it.
    is_jumped_ = false;
    zone_move_cnt_ = 0;
    cur_speed_ = 0.0f;
    boost_end_time_ = 0.0;
    boost_speed_ = 1.0f;
    total_move_ = 0.0f;
    transform()->set_local_position(glm::vec3(0.0f));
    transform()->set_local_rotation(glm::identity<glm::quat>());
    if (rb_) {
        // Moving the transform doesn't remove the body's own motion, so leftover velocity from the
        // last run has to be cleared separately.
        rb_->set_velocity(glm::vec3(0.0f));
        rb_->set_angular_velocity(glm::vec3(0.0f));
    }
    game_object()->set_active(true);
    if (ObjectMgr::inst_ && ObjectMgr::inst_->boat_destroy_) {
        ObjectMgr::inst_->boat_destroy_->set_active(false);
    }
    if (skin_obj_) {
        if (ani_) ani_->play(ANI_IDLE);
        skin_obj_->transform()->set_local_rotation(glm::identity<glm::quat>());
    }
    show_move_effect(false);
    // kError shows nothing new here; it only switches the boost effects off.
    play_boost_effect(eInputResult::kError);
}

void BoatController::on_start_game() {
    // Gears count from 1 and each tap adds one. With a maximum of 5, the fifth tap makes the count
    // 6, which exceeds the maximum and ends the input phase.
    cur_gear_cnt_ = 1;
    max_gear_cnt_ = player() ? player()->max_gear_cnt_ : 0;
    bounce_count_ = 0;
    transform()->set_local_rotation(glm::identity<glm::quat>());
    if (skin_obj_) skin_obj_->transform()->set_local_rotation(glm::identity<glm::quat>());
    if (BoatGearUI* g = gauge()) {
        g->set_next_gear(1);
        g->update_gear_info(1, max_gear_cnt_);
    }
    show_move_effect(true);
    if (ani_) ani_->play(ANI_RUN);
}

void BoatController::on_play_state() {
    if (sound()) {
        // The handle is kept because the loop plays on until it is stopped by take-off, a pause or
        // the end of the run.
        move_sound_id_ = sound()->PlayEffectAttach(transform(), SOUND_ENGINE, true, SOUND_VOLUME);
    }
}

void BoatController::on_update_ready() {
    glm::vec3 p = transform()->local_position();
    // While waiting for the start, a boat that has sunk below the limit is put back on the surface
    // at y = 0.
    if (p.y < READY_MIN_HEIGHT) {
        p.y = 0.0f;
        transform()->set_local_position(p);
    }
}

void BoatController::on_update_play() {
    // A boost_end_time_ of 0 means no boost is running. This block runs once per boost, because it
    // sets the field back to 0.
    if (boost_end_time_ != 0.0 && eng::Time::time() > boost_end_time_) {
        if (BoatGearUI* g = gauge()) g->set_next_gear(cur_gear_cnt_);
        // Every finished boost leaves part of itself in the base speed.
        cur_speed_ += cur_speed_ * boost_speed_ * Setup::current().BOOST_SPEED_SAVE_RATIO;
        boost_end_time_ = 0.0;
        boost_speed_ = 1.0f;
        stop_sound(boost_sound_id_);
        boost_sound_id_.clear();
        hide_boost_effects();
    }
    // The steady acceleration also applies during a boost, to the base speed that the boost
    // multiplies.
    cur_speed_ += (player() ? player()->speed_accel_ : 0.0f) * eng::Time::delta_time();
    move_update();
}

void BoatController::on_update_input_end() {
    if (boost_end_time_ != 0.0) {
        // The boost from the last taps runs out at full speed first; braking and the jump board
        // wait until it is over.
        if (eng::Time::time() <= boost_end_time_) {
            move_update();
            return;
        }
        // The last boost ends without a gain; the board goes up ahead of the boat.
        if (BoatGearUI* g = gauge()) g->show_gear(false);
        boost_end_time_ = 0.0;
        boost_speed_ = 1.0f;
        hide_boost_effects();
        // Clearing boost_end_time_ above makes this happen once. The board is given the boat's
        // current position and its base speed, with the boost already gone.
        if (ObjectMgr::inst_ && ObjectMgr::inst_->jump_board_) {
            ObjectMgr::inst_->jump_board_->show_jump_board(transform()->local_position(),
                                                           cur_speed_);
        }
        stop_sound(boost_sound_id_);
        boost_sound_id_.clear();
    }
    // The brake is added to the speed, so it slows the boat only while negative. The smaller value
    // wins: for -0.5 and -2 the brake is -2, which keeps a slow boat from coasting on with an ever
    // weaker brake. The speed stops at 0.
    const float brake = std::min(cur_speed_ * Setup::current().STOP_ACCEL_RATIO, MIN_STOP_ACEEL);
    cur_speed_ = std::max(cur_speed_ + eng::Time::delta_time() * brake, 0.0f);
    move_update();

    const float vertical = rb_ ? rb_->velocity().y : 0.0f;
    // Both tests are needed: a boat with no forward speed may still be rising or falling, and the
    // run must not end while it does.
    if (cur_speed_ <= 0.0f && std::abs(vertical) <= REST_VERTICAL_SPEED) {
        set_dead();
        if (InGameMgr::inst_) InGameMgr::inst_->change_state(eGameState::kResult);
        HLY_Helper::FA_LogEvent("Gameover_Reason", "GameoverReason", "Arrive");
        return;
    }
    // Dragging and spinning work only above this height, so the boat keeps its attitude close to
    // the water.
    if (transform()->local_position().y > ROATE_APPLY_MIN_HEIGHT) {
        rotate_input_check();
        rotate_update();
    }
}

// ---- taps and boosts ----

void BoatController::on_boat_touch() {
    InGameMgr* session = InGameMgr::inst_;
    if (!session || session->game_state() != eGameState::kPlay) {
        // Outside a run a tap on the scene closes the skin window.
        InGameUIMgr* hub = InGameUIMgr::inst_;
        BoatSelectUI* window = hub ? hub->boat_selector() : nullptr;
        if (window && window->is_opened()) window->on_btn_open_ui();
        return;
    }
    BoatGearUI* g = gauge();
    const bool boosting = boost_end_time_ != 0.0;
    // A tap during a boost is graded on a freshly started gauge for the following gear.
    if (boosting && g) g->set_next_gear(cur_gear_cnt_ + 1);
    // Without a gauge the tap counts as kOk with its default factor. Otherwise get_gear_vaule
    // returns the factor and sets the grade through its reference argument.
    float value = BoatGearUI::OK_ACCEL;
    last_input_result_ = eInputResult::kOk;
    if (g) value = g->get_gear_vaule(last_input_result_);
    // The gear goes up whatever the grade, so a poor tap also uses up one of the run's taps.
    ++cur_gear_cnt_;
    if (g) g->update_gear_info(cur_gear_cnt_, max_gear_cnt_);
    HLY_Helper::FA_LogEvent("Game_Gear", "GearGrade", grade_name(last_input_result_));
    // A tap during a boost neither extends it nor changes its factor; it still raises the gear, is
    // logged and shows its own effects.
    if (!boosting) {
        boost_speed_ = value;
        boost_end_time_ = eng::Time::time() + (player() ? player()->boost_sec_ : 0.0f);
    }
    play_boost_effect(last_input_result_);
    // Done last, so the boost set above is already in place when on_update_input_end takes over
    // and runs it out.
    if (cur_gear_cnt_ > max_gear_cnt_) session->change_state(eGameState::kInputEnd);
}

// ---- moving and the origin shift ----

void BoatController::move_update() {
    glm::vec3 p = transform()->local_position();
    // Keeps z small on an endless road by moving the boat back one road length. The road and the
    // camera are told first, while the boat's transform still holds the old position. At most one
    // shift is made per call.
    if (p.z >= RoadManager::ROAD_DIST) {
        if (InGameMgr::inst_ && InGameMgr::inst_->road_mgr()) {
            InGameMgr::inst_->road_mgr()->on_boat_pos_reset();
        }
        ObjectMgr* objects = ObjectMgr::inst_;
        if (objects && objects->cam_script_) objects->cam_script_->on_boat_pos_reset();
        p.z -= RoadManager::ROAD_DIST;
        transform()->set_local_position(p);
        ++zone_move_cnt_;
        // An active jump board must move back by the same distance, or the boat would suddenly be
        // a whole road length short of it.
        if (objects && objects->jump_board_ && objects->jump_board_->active_self()) {
            objects->jump_board_->on_reset_boat_postion(RoadManager::ROAD_DIST);
        }
    }
    // The script drives z only and leaves height to physics, apart from lifting the boat to 0 when
    // it has sunk below.
    p.z += cur_speed_ * boost_speed_ * eng::Time::delta_time();
    if (p.y < 0.0f) p.y = 0.0f;
    transform()->set_local_position(p);
    // The shifts are added back so the distance never jumps. With a road length of 100, a boat at
    // 103 goes to 3 with one shift counted, and 3 + 100 is still 103.
    total_move_ = p.z + RoadManager::ROAD_DIST * static_cast<float>(zone_move_cnt_);
}

// ---- jump, spin and landing ----

void BoatController::on_trigger_enter(eng::Collider* other) {
    // Entering the finish trigger launches the boat and gives it a random pitch and roll rate. Yaw
    // stays 0, and without player data the range is 0, so no spin is added.
    if (!other || !other->game_object()->compare_tag(FINISH_TAG)) return;
    boat_push_up(cur_speed_);
    show_move_effect(false);
    const float range = player() ? player()->random_rotate_range_ : 0.0f;
    auto& random = eng::Random::game();
    const float x = random.range(-range, range);
    const float z = random.range(-range, range);
    rotate_vector_ = {x, 0.0f, z};
    fix_nan_rotate();
    if (sound()) sound()->PlayEffectAttach(transform(), SOUND_JUMP, false, SOUND_VOLUME);
}

void BoatController::on_trigger_exit(eng::Collider* other) {
    if (!other || !other->game_object()->compare_tag(FINISH_TAG)) return;
    if (ObjectMgr::inst_ && ObjectMgr::inst_->jump_board_) {
        ObjectMgr::inst_->jump_board_->hide_jump_board();
    }
    // Set on leaving the trigger, not on entering it, so water contact during the run-up is not
    // counted as a landing. It also makes set_dead count the run as completed.
    is_jumped_ = true;
    stop_sound(move_sound_id_);
    move_sound_id_.clear();
    if (sound()) {
        fly_sound_id_ = sound()->PlayEffectAttach(transform(), SOUND_WIND, true, SOUND_VOLUME);
    }
}

void BoatController::boat_push_up(float cur_speed) {
    if (!rb_) return;
    // The share of bounce_boost_ grows with speed and is capped at 1. At speed 30, with a minimum
    // speed of 60 and a boost of 400, the lift is 0.5 * 400 + 30 = 230.
    const float full = std::min(cur_speed / Setup::current().JUMP_BOOST_MIN_SPEED, 1.0f);
    const float lift = full * (player() ? player()->bounce_boost_ : 0.0f) + cur_speed;
    rb_->add_force({0.0f, lift, 0.0f}, eng::ForceMode::kForce);
}

void BoatController::rotate_input_check() {
    // Only the first finger counts, and only in frames where it moves.
    if (eng::Input::touch_count() < 1) return;
    const eng::Touch touch = eng::Input::get_touch(0);
    if (touch.phase != eng::TouchPhase::kMoved) return;
    const float w = static_cast<float>(std::max(eng::Application::screen_width(), 1));
    const float h = static_cast<float>(std::max(eng::Application::screen_height(), 1));
    // Drags change the spin rate, not the angle, so the boat keeps turning after the finger stops.
    // Dividing by the screen size makes equal gestures equal: 100 of 1000 pixels adds as much as
    // 200 of 2000. The lower bound of 1 above prevents division by zero.
    rotate_vector_.x += touch.delta_position.y * DRAG_ROTATE_RATIO * DEFAULT_SCREEN_HEIGHT / h;
    rotate_vector_.z += touch.delta_position.x * -DRAG_ROTATE_RATIO * DEFAULT_SCREEN_WIDTH / w;
}

void BoatController::rotate_update() {
    const float dt = eng::Time::delta_time();
    // Pitch turns the root and roll turns only the model below it, so rolling never tilts the
    // pitch axis. The model's world attitude carries both, and that is what gets rated. Without a
    // model the roll is dropped.
    transform()->rotate({rotate_vector_.x * dt, 0.0f, 0.0f}, eng::Space::kSelf);
    if (skin_obj_) {
        skin_obj_->transform()->rotate({0.0f, 0.0f, rotate_vector_.z * dt}, eng::Space::kSelf);
    }
}

void BoatController::on_collision_enter(const eng::Collision& collision) {
    if (!collision.game_object || !collision.game_object->compare_tag(WATER_TAG)) return;
    if (!is_jumped_) return;
    ObjectMgr* objects = ObjectMgr::inst_;
    eng::GameObject* splash =
        objects ? objects->instantiate_obj(nullptr, Def::LANDING_EFFECT) : nullptr;
    // Counted before anything below uses it: the splash size, the spin choice and the bonus all
    // expect the first landing to be 1.
    ++bounce_count_;
    if (splash) {
        splash->transform()->set_local_position(transform()->local_position());
        splash->set_active(true);
        if (auto* effect = splash->get_component<EffectData>()) {
            // Later contacts splash smaller and quieter.
            const float scale =
                BOUNCE_EFF_SCALE / static_cast<float>(bounce_count_) + BOUNCE_EFF_MIN_SCALE_SIZE;
            effect->change_scale(scale, true);
            if (sound()) {
                sound()->PlayEffectAttach(transform(), SOUND_BOUNCE, false,
                                          scale - BOUNCE_EFF_MIN_SCALE_SIZE);
            }
        }
    }
    // Only the first landing is thrown back up, using the speed from before the loss below.
    if (bounce_count_ == 1 && rb_) {
        rb_->add_force({0.0f, cur_speed_ * Setup::current().FIRST_BOUND_JUMP_UP, 0.0f},
                       eng::ForceMode::kForce);
    }
    // The loss comes first, so the landing bonus is added in full and not reduced with the rest.
    cur_speed_ *= Setup::current().BOUND_SPEED_SUB_RATIO;
    cur_speed_ += get_boat_rotate_bonus();
    // The first landing replaces the spin with a new one from a third of the launch range, and the
    // second stops it. Later landings leave the spin as it is.
    if (bounce_count_ == 1) {
        const float range = (player() ? player()->random_rotate_range_ : 0.0f) / 3.0f;
        auto& random = eng::Random::game();
        const float x = random.range(-range, range);
        const float z = random.range(-range, range);
        rotate_vector_ = {x, 0.0f, z};
        fix_nan_rotate();
    } else if (bounce_count_ == 2) {
        rotate_vector_ = glm::vec3(0.0f);
    }
}

// More than a getter: it also reports the first two landings to the water plane, which may pay
// gold, so it must be called just once per contact. The speed bonus shrinks with each landing: a
// rating of 0.9 with a bonus of 6 gives 5.4, then 2.7.
float BoatController::get_boat_rotate_bonus() {
    // Without a model the root's attitude is all there is to rate.
    const eng::Transform& rated = skin_obj_ ? *skin_obj_->transform() : *transform();
    const float rating = BalanceGuide::get_boat_balance_range(rated);
    if (bounce_count_ <= 2 && InGameMgr::inst_ && InGameMgr::inst_->water_buttom_) {
        InGameMgr::inst_->water_buttom_->on_water_bounce_event(rating);
    }
    const float bonus = player() ? player()->landing_bonus_ : 0.0f;
    return rating * bonus / static_cast<float>(std::max(bounce_count_, 1));
}

void BoatController::fix_nan_rotate() {
    for (int i = 0; i < 3; ++i) {
        float& rate = rotate_vector_[i];
        // Clears rates that are not finite, which would spoil the rotation for good, and rates too
        // small to matter.
        if (!std::isfinite(rate) || std::abs(rate) < NAN_ROTATE_LIMIT) rate = 0.0f;
    }
}

// ---- the end of a run ----

void BoatController::set_dead() {
    // A run that ends before take-off is not counted as completed.
    if (is_jumped_ && InGameMgr::inst_) {
        InGameMgr::inst_->set_full_complete_cnt(InGameMgr::inst_->full_complete_cnt() + 1);
    }
    cur_speed_ = 0.0f;
    boost_end_time_ = 0.0;
    boost_speed_ = 1.0f;
    show_move_effect(false);
    hide_boost_effects();
    game_object()->set_active(false);
    // The wreck takes over the boat's position once the boat itself is hidden. The same point
    // serves the break sound, which is not attached to the now inactive boat.
    const glm::vec3 at = transform()->local_position();
    if (ObjectMgr::inst_ && ObjectMgr::inst_->boat_destroy_) {
        eng::GameObject* wreck = ObjectMgr::inst_->boat_destroy_.get();
        wreck->transform()->set_local_position(at);
        wreck->set_active(true);
    }
    if (InGameMgr::inst_) InGameMgr::inst_->vivrate();
    stop_sound(move_sound_id_);
    stop_sound(fly_sound_id_);
    stop_sound(boost_sound_id_);
    move_sound_id_.clear();
    fly_sound_id_.clear();
    boost_sound_id_.clear();
    if (sound()) sound()->PlayEffect(at, SOUND_BREAK, false, SOUND_VOLUME);
}

// ---- pause and the upgrade shop ----

void BoatController::on_pause() {
    // Only sounds stop here. The run's state stays as it is, and on_resume works out from it which
    // loops to start again.
    stop_sound(move_sound_id_);
    stop_sound(fly_sound_id_);
    move_sound_id_.clear();
    fly_sound_id_.clear();
    stop_sound(boost_sound_id_);
}

void BoatController::on_resume() {
    InGameMgr* session = InGameMgr::inst_;
    if (!session) return;
    const eGameState state = session->game_state();
    if (state != eGameState::kPlay && state != eGameState::kInputEnd) return;
    // After take-off the wind loop replaces the engine loop, matching the switch made in
    // on_trigger_exit.
    if (is_jumped_) {
        fly_sound_id_ = play_loop(SOUND_WIND);
    } else {
        move_sound_id_ = play_loop(SOUND_ENGINE);
        show_move_effect(true);
    }
    // Only these two grades start the turbo loop in play_boost_effect, so only they bring it back.
    // The two places must agree.
    if (boost_end_time_ != 0.0 && (last_input_result_ == eInputResult::kPerfect ||
                                   last_input_result_ == eInputResult::kCrazy)) {
        boost_sound_id_ = play_loop(SOUND_TURBO);
    }
}

void BoatController::on_boat_upgrade() {
    if (!ObjectMgr::inst_) return;
    eng::GameObject* effect = ObjectMgr::inst_->instantiate_obj(transform(), Def::BOAT_UPGRADE);
    if (!effect) return;
    effect->transform()->set_local_position(glm::vec3(0.0f));
    effect->set_active(true);
}

// ---- effects and sounds ----

void BoatController::play_boost_effect(eInputResult result) {
    hide_boost_effects();
    if (result == eInputResult::kError) return;
    if (input_ani_) {
        input_ani_->set_enabled(true);
        input_ani_->play(ANI_GOODJOB, 0.0f);
    }
    // Hiding all four first turns the chosen effect off and on again, even when the same grade
    // comes twice in a row; show_effect alone would skip one that is already active.
    for (int i = EFFECT_IDX_INPUT_EFF0; i <= EFFECT_IDX_INPUT_EFF3; ++i) show_effect(i, false);
    switch (result) {
        case eInputResult::kOk:
            show_effect(EFFECT_IDX_INPUT_EFF0, true);
            break;
        case eInputResult::kGood:
            show_effect(EFFECT_IDX_BOOST1, true);
            show_effect(EFFECT_IDX_INPUT_EFF1, true);
            break;
        case eInputResult::kPerfect:
            show_effect(EFFECT_IDX_BOOST2, true);
            show_effect(EFFECT_IDX_INPUT_EFF2, true);
            start_boost_sound();
            break;
        case eInputResult::kCrazy:
            show_effect(EFFECT_IDX_BOOST3, true);
            show_effect(EFFECT_IDX_INPUT_EFF3, true);
            start_boost_sound();
            break;
        case eInputResult::kError:
            break;
    }
}

void BoatController::on_input_animation_end() {
    // Ends the grade display only; the boost effects stay until the boost is over.
    if (input_ani_) input_ani_->set_enabled(false);
    for (int i = EFFECT_IDX_INPUT_EFF0; i <= EFFECT_IDX_INPUT_EFF3; ++i) show_effect(i, false);
}

void BoatController::show_move_effect(bool show) {
    show_effect(EFFECT_IDX_MOVE, show);
}

void BoatController::hide_boost_effects() {
    for (int i = EFFECT_IDX_BOOST1; i <= EFFECT_IDX_BOOST3; ++i) show_effect(i, false);
}

void BoatController::show_effect(int index, bool show) {
    // Before attach_effects has run the list is empty, so this check turns calls such as those
    // from reset_game into no-ops.
    if (index < 0 || index >= static_cast<int>(effects_.size())) return;
    eng::GameObject* effect = effects_[static_cast<size_t>(index)].get();
    if (effect && effect->active_self() != show) effect->set_active(show);
}

void BoatController::start_boost_sound() {
    // A second loop would outlive its handle.
    stop_sound(boost_sound_id_);
    boost_sound_id_ = play_loop(SOUND_TURBO);
}

// Returns an empty handle when there is no sound manager, and stop_sound ignores empty handles, so
// callers need no check of their own.
std::string BoatController::play_loop(const char* sound_id) {
    return sound() ? sound()->PlayEffectAttach(transform(), sound_id, true, SOUND_VOLUME)
                   : std::string();
}

// The handle is not cleared here; that is up to the caller.
void BoatController::stop_sound(const std::string& handle) {
    if (!handle.empty() && sound()) sound()->StopSound(handle);
}
