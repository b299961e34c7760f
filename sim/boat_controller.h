// The boat of one run: scripted forward motion, taps and boosts, the jump, spin under drag,
// water contacts with their landing bonus, the 200-unit origin shift and the wreck at the end.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/component_of.h"
#include "engine/scene/ref.h"
#include "sim/e_input_result.h"

namespace eng {
class Animator;
class Collider;
class GameObject;
class Rigidbody;
struct Collision;
}  // namespace eng

class BoatController final : public eng::ComponentOf<BoatController> {
public:
    // Children of the "goodjob" grade popup.
    static constexpr const char* INPUT_OK_EFF_NAME = "ok";
    static constexpr const char* INPUT_GOOD_EFF_NAME = "good";
    static constexpr const char* INPUT_PERFECT_EFF_NAME = "perfect";
    static constexpr const char* INPUT_CRAZY_EFF_NAME = "crazy";
    static constexpr const char* INPUT_ANI_NODE = "goodjob";
    static constexpr float DEFAULT_SCREEN_WIDTH = 720.0f;    // reference screen, pixels
    static constexpr float DEFAULT_SCREEN_HEIGHT = 1280.0f;  // reference screen, pixels
    // Spin rate, degrees/s per reference pixel: a thumb's stroke of 100 to 450 pixels changes the
    // turn by 10 to 45 degrees/s, the size of the jump's random spin (docs/physics-tuning.md).
    static constexpr float DRAG_ROTATE_RATIO = 0.1f;
    static constexpr float MIN_STOP_ACEEL = -1.0f;            // weakest braking, units/s per s
    static constexpr float BOUNCE_EFF_MIN_SCALE_SIZE = 0.4f;  // splash scale approached late
    static constexpr float ROATE_APPLY_MIN_HEIGHT = 2.0f;     // units; drag and spin above it
    static constexpr int EFFECT_IDX_MOVE = 0;
    static constexpr int EFFECT_IDX_BOOST1 = 1;
    static constexpr int EFFECT_IDX_BOOST2 = 2;
    static constexpr int EFFECT_IDX_BOOST3 = 3;
    static constexpr int EFFECT_IDX_INPUT_EFF0 = 4;
    static constexpr int EFFECT_IDX_INPUT_EFF1 = 5;
    static constexpr int EFFECT_IDX_INPUT_EFF2 = 6;
    static constexpr int EFFECT_IDX_INPUT_EFF3 = 7;

    static constexpr const char* FINISH_TAG = "Finish";  // the jump board's trigger volume
    static constexpr const char* WATER_TAG = "water";    // colliders of the course
    static constexpr float JUMP_BOARD_AHEAD = 20.0f;     // units ahead of the boat
    static constexpr float REST_VERTICAL_SPEED = 0.05f;  // units/s; slower counts as at rest
    static constexpr float READY_MIN_HEIGHT = -0.5f;     // lobby: lower is put back to 0
    static constexpr float SOUND_VOLUME = 0.6f;
    static constexpr float BOUNCE_EFF_SCALE = 0.6f;   // splash scale = this / contacts + min
    static constexpr float NAN_ROTATE_LIMIT = 0.01f;  // degrees/s; smaller rates are cleared

    eng::Ref<eng::Animator> ani_;                     // animator of the loaded skin model
    eng::Ref<eng::Animator> input_ani_;               // grade popup "goodjob"; off unless playing
    std::string cur_skin_prefab_;                     // resource path of the loaded model
    std::vector<eng::Ref<eng::GameObject>> effects_;  // the eight slots, EFFECT_IDX_*
    eng::Ref<eng::Rigidbody> rb_;
    int32_t cur_gear_cnt_ = 0;     // taps used in the run, plus 1
    int32_t max_gear_cnt_ = 0;     // taps allowed in the run
    int32_t zone_move_cnt_ = 0;    // 200-unit shifts made in this run
    float cur_speed_ = 0.0f;       // base forward speed, units/s
    double boost_end_time_ = 0.0;  // game-time s the running boost ends; 0 = none
    float boost_speed_ = 1.0f;     // multiplier of the running boost
    float total_move_ = 0.0f;      // run distance, units (= metres)
    eInputResult last_input_result_ = eInputResult::kError;
    int32_t bounce_count_ = 0;       // water contacts since the jump
    bool is_jumped_ = false;         // left the jump board's trigger volume
    glm::vec3 rotate_vector_{0.0f};  // degrees/s: x pitch of the boat, z roll of the model
    std::string move_sound_id_;      // handles of the looping sounds; empty = not playing
    std::string fly_sound_id_;
    std::string boost_sound_id_;
    eng::Ref<eng::GameObject> skin_obj_;  // the loaded model object (may have no animator)

    float cur_speed() const { return cur_speed_; }
    float cur_boost() const { return boost_speed_; }
    float total_move() const { return total_move_; }
    eng::Animator* boat_ani() const { return ani_.get(); }

    void attach_effects(eng::GameObject* move, eng::GameObject* boost1, eng::GameObject* boost2,
                        eng::GameObject* boost3);
    // Loads a skin model; size is (capsule radius, capsule height). Same path: nothing.
    void set_boat(const std::string& prefab_path, const glm::vec3& col_pos, const glm::vec2& size,
                  float height_offset);

    void reset_game();
    void on_start_game();
    void on_play_state();
    void on_update_ready();
    void on_update_play();
    void on_update_input_end();
    void on_boat_touch();
    void on_pause();
    void on_resume();
    void on_boat_upgrade();
    void set_dead();
    void play_boost_effect(eInputResult result);
    void on_input_animation_end();

    void move_update();
    void boat_push_up(float cur_speed);
    void rotate_input_check();
    void rotate_update();
    // Speed paid for this contact by how level the model is.
    float get_boat_rotate_bonus();
    void fix_nan_rotate();
    void show_move_effect(bool show);
    void hide_boost_effects();

    void awake() override;
    void on_trigger_enter(eng::Collider* other) override;
    void on_trigger_exit(eng::Collider* other) override;
    void on_collision_enter(const eng::Collision& collision) override;

private:
    // Shows or hides one effect slot; an empty or missing slot is skipped.
    void show_effect(int index, bool show);
    void start_boost_sound();
    // Handle of a looping sound attached to the boat; empty without a sound manager.
    std::string play_loop(const char* sound_id);
    void stop_sound(const std::string& handle);
};
