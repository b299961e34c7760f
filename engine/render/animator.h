// Plays named states (clips) on its object tree. One state plays at a time; it advances in the
// late-update stage on game time (or unscaled time), so poses set by updates of the same frame
// are overridden. Events fire exactly once each when their time is crossed, in time order,
// including at the clip end and on every loop; a play() restart skips the rest of the old pass.
// A disabled animator holds its pose and neither advances nor fires.
// Documents list the states as names and clip resource paths side by side ("states": ["goodjob"],
// "clips": ["Anim/goodjob"]); the clips load when the animator wakes or is first played, and a
// state whose clip does not load is left out (one error line).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/animation_clip.h"
#include "engine/scene/component_of.h"
#include "engine/scene/ref.h"

namespace eng {

class Transform;
template <class T>
class FieldList;

class Animator : public ComponentOf<Animator> {
public:
    enum class UpdateMode { kNormal, kUnscaledTime };

    Animator() = default;
    Animator(const Animator& other);

    // Adds or replaces a state. The first state added is the default state, played when the
    // animator first becomes enabled with no state chosen.
    void add_state(const std::string& name, std::shared_ptr<const AnimationClip> clip);
    bool has_state(const std::string& name) const;
    const std::string& default_state() const { return default_state_; }
    void set_default_state(const std::string& name) { default_state_ = name; }

    // Starts the state from normalized_time (0 = its start), also when it is already playing.
    // Unknown states are logged and change nothing.
    bool play(const std::string& state, float normalized_time = 0.0f);
    // Leaves the pose where it is; no state plays afterwards.
    void stop();

    const std::string& current_state() const { return state_; }
    // A state is chosen and has not reached its end (looping states never do).
    bool is_playing() const { return clip_ != nullptr && !finished_; }
    // Seconds into the current pass, and passes done plus the fraction of the current one.
    float time() const { return static_cast<float>(time_); }
    float normalized_time() const;

    float speed() const { return speed_; }
    // Negative speeds are refused (logged): clips only play forwards.
    void set_speed(float speed);
    UpdateMode update_mode() const { return update_mode_; }
    void set_update_mode(UpdateMode mode) { update_mode_ = mode; }

    // Advances the current state by dt seconds (before speed): what late_update does with the
    // frame's delta time. Events may call play(), stop() or disable this animator.
    void advance(float dt);

    void awake() override;
    void on_enable() override;
    void late_update() override;

    static void describe(FieldList<Animator>& f);

private:
    struct Binding {
        Ref<Transform> target;
        bool resolved = false;
    };

    // Turns the listed state names and clip paths into states, once.
    void load_listed_states();
    std::string owner_name() const;
    void apply_pose();
    Transform* bound_target(size_t track_index);
    // Fires events with from < time <= to (from inclusive when first_pass_); false when an
    // event changed what plays, so the caller must stop.
    bool fire_events(double from, double to);
    void dispatch(const AnimationEvent& event);

    std::vector<std::string> state_names_;  // as listed in a document, with clip_paths_
    std::vector<std::string> clip_paths_;
    bool listed_states_loaded_ = false;
    std::map<std::string, std::shared_ptr<const AnimationClip>> states_;
    std::string default_state_;
    float speed_ = 1.0f;
    UpdateMode update_mode_ = UpdateMode::kNormal;

    std::string state_;
    std::shared_ptr<const AnimationClip> clip_;
    std::vector<Binding> bindings_;
    double time_ = 0.0;  // seconds into the current pass
    int loops_done_ = 0;
    bool finished_ = false;
    bool include_start_ = true;  // an event exactly at the start time has not fired yet
    uint64_t play_serial_ = 0;   // grows on every play() / stop()
    std::vector<std::string> warned_methods_;
};

}  // namespace eng
