/*
 * Plays one clip at a time on an object tree: a late update moves the clip time, calls the events
 * it passes, then writes the sampled values to the bound transforms. States come from paired name
 * and path lists or are added in code, and play selects one of them. Event receivers and
 * activation changes can call back into the animator, so play and stop raise a serial number; the
 * loops compare it after each callback and give up when it has changed. Meanwhile a local pointer
 * keeps the clip alive.
 */
#include "engine/render/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/log.h"
#include "engine/render/animation_event_receiver.h"
#include "engine/resources/field_list.h"
#include "engine/resources/resource_files.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/time/time.h"

namespace eng {
namespace {

// Times within this of each other count as equal, so float frame steps that add up to a key
// time (50 x 0.02 s = 1 s) reach it in the frame they should.
constexpr double CLIP_TIME_EPSILON = 1e-5;  // seconds
// A tiny looping clip under a long frame would otherwise spin; the rest of the frame is dropped.
constexpr int MAX_LOOPS_PER_ADVANCE = 1000;

}  // namespace

// The copy carries on from the same state and time. Its bindings are only sized, not copied: the
// other's targets belong to the other's object tree, so the copy looks up its own. The size still
// has to match the clip's tracks, because bound_target indexes by track.
Animator::Animator(const Animator& other)
    : ComponentOf<Animator>(other),
      state_names_(other.state_names_),
      clip_paths_(other.clip_paths_),
      listed_states_loaded_(other.listed_states_loaded_),
      states_(other.states_),
      default_state_(other.default_state_),
      speed_(other.speed_),
      update_mode_(other.update_mode_),
      state_(other.state_),
      clip_(other.clip_),
      bindings_(other.bindings_.size()),
      time_(other.time_),
      loops_done_(other.loops_done_),
      finished_(other.finished_),
      include_start_(other.include_start_) {}

void Animator::add_state(const std::string& name, std::shared_ptr<const AnimationClip> clip) {
    if (!clip) {
        Log::error("Animator on {0}: state \"{1}\" has no clip; not added",
                   game_object() ? game_object()->name() : std::string("?"), name);
        return;
    }
    // The first state added becomes the default when none is set. Adding a name again replaces its
    // clip, but one already playing runs on with the old clip until the next play.
    if (default_state_.empty()) default_state_ = name;
    states_[name] = std::move(clip);
}

void Animator::describe(FieldList<Animator>& f) {
    // The two lists run in parallel: entry i of "clips" is the clip of entry i of "states".
    f.add("states", &Animator::state_names_)
        .add("clips", &Animator::clip_paths_)
        .add("default_state", &Animator::default_state_)
        .add("speed", &Animator::speed_)
        .add("update_mode", &Animator::update_mode_);
}

std::string Animator::owner_name() const {
    return game_object() ? game_object()->name() : std::string("?");
}

void Animator::load_listed_states() {
    if (listed_states_loaded_) return;
    // Set before the work, so a list with bad entries is not loaded and logged again on each play.
    listed_states_loaded_ = true;
    if (state_names_.size() != clip_paths_.size()) {
        Log::error("Animator on {0}: {1} states but {2} clips; the unpaired ones are left out",
                   owner_name(), state_names_.size(), clip_paths_.size());
    }
    // Three names with two paths load two states.
    for (size_t i = 0; i < state_names_.size() && i < clip_paths_.size(); ++i) {
        const std::string& path = clip_paths_[i];
        // A missing file is the usual authoring slip: say which animator asked for it.
        if (!ResourceFiles::find(path)) {
            Log::error("Animator on {0}: clip {1} of state \"{2}\" not found; state left out",
                       owner_name(), path, state_names_[i]);
            continue;
        }
        if (auto clip = AnimationClip::load(path)) add_state(state_names_[i], std::move(clip));
    }
}

bool Animator::has_state(const std::string& name) const {
    // Before loading, a listed name counts even if its clip later turns out to be missing;
    // afterwards only loaded states do.
    if (states_.count(name) != 0) return true;
    // Not loaded yet: the listed names stand for their states.
    return !listed_states_loaded_ &&
           std::find(state_names_.begin(), state_names_.end(), name) != state_names_.end();
}

// Loads the lists itself, so it works before awake. An unknown state leaves the current playback
// untouched. No pose is written here; that happens in the next advance with a positive step.
bool Animator::play(const std::string& state, float normalized_time) {
    load_listed_states();
    const auto it = states_.find(state);
    if (it == states_.end()) {
        Log::error("Animator on {0}: no state \"{1}\"",
                   game_object() ? game_object()->name() : std::string("?"), state);
        return false;
    }
    state_ = state;
    clip_ = it->second;
    bindings_.assign(clip_->tracks.size(), Binding{});
    // Starting at 0.5 in a 2 s clip sets the time to 1 s; values outside 0 to 1 are clamped.
    const double start = std::clamp(static_cast<double>(normalized_time), 0.0, 1.0);
    time_ = start * clip_->length;
    loops_done_ = 0;
    finished_ = false;
    // Lets an event exactly at the start time fire; steps otherwise leave out their starting
    // point.
    include_start_ = true;
    ++play_serial_;
    return true;
}

// The objects keep the pose last written. With no clip set, the next on_enable starts the default
// state again.
void Animator::stop() {
    state_.clear();
    clip_.reset();
    bindings_.clear();
    time_ = 0.0;
    loops_done_ = 0;
    finished_ = false;
    ++play_serial_;
}

float Animator::normalized_time() const {
    if (!clip_) return 0.0f;
    // A clip without length has no fraction to report, so it jumps from 0 to 1 when finished.
    if (clip_->length <= 0.0f) return finished_ ? 1.0f : 0.0f;
    // Completed rounds count as whole units: two rounds plus 0.5 s of a 2 s clip give 2.25.
    return static_cast<float>(loops_done_ + time_ / clip_->length);
}

void Animator::set_speed(float speed) {
    // Written as a negated comparison so that NaN is refused as well.
    if (!(speed >= 0.0f)) {
        Log::error("Animator on {0}: speed {1} refused; clips play forwards only",
                   game_object() ? game_object()->name() : std::string("?"), speed);
        return;
    }
    speed_ = speed;
}

void Animator::awake() {
    // The described field sets speed_ directly, without passing set_speed, so the check is
    // repeated here.
    if (!(speed_ >= 0.0f)) {
        Log::error("Animator on {0}: speed {1} refused; clips play forwards only; 1 used",
                   owner_name(), speed_);
        speed_ = 1.0f;
    }
    load_listed_states();
}

void Animator::on_enable() {
    // A clip that is still set resumes where it was, and a finished one is not restarted.
    if (!clip_ && !default_state_.empty()) play(default_state_);
}

void Animator::late_update() {
    advance(update_mode_ == UpdateMode::kUnscaledTime ? Time::unscaled_delta_time()
                                                      : Time::delta_time());
}

void Animator::advance(float dt) {
    if (!clip_ || finished_ || !is_active_and_enabled()) return;
    double remaining = static_cast<double>(dt) * speed_;
    // A zero step, as with speed 0, fires nothing and leaves the pose alone.
    if (!(remaining > 0.0)) return;
    const double length = clip_->length;
    // Each pass covers the step up to the clip's end at most. In a looping 1 s clip at 0.9 s, a
    // step of 0.3 s fires events up to 1 s, wraps with 0.2 s left, and the second pass ends at 0.2
    // s.
    for (int pass = 0;; ++pass) {
        const double from = time_;
        const double to = time_ + remaining;
        if (to + CLIP_TIME_EPSILON < length) {
            // False means a callback changed the playback or disabled the animator, so the local
            // times no longer apply.
            if (!fire_events(from, to)) return;
            time_ = to;
            break;
        }
        // This pass ends within the step.
        if (!fire_events(from, length)) return;
        if (!clip_->loop || pass >= MAX_LOOPS_PER_ADVANCE) {
            time_ = length;
            finished_ = !clip_->loop;
            break;
        }
        // Within the tolerance, to may lie just short of length, which would make the remainder
        // negative.
        remaining = std::max(0.0, to - length);
        time_ = 0.0;
        ++loops_done_;
        // Events at time 0 fire in each round. A step landing exactly on the end fires them too,
        // through a further pass of zero length.
        include_start_ = true;
    }
    apply_pose();
}

// Fires the events after from, up to and including to. With steps 0 to 0.5 and 0.5 to 1, an event
// at 0.5 fires in the first step only.
bool Animator::fire_events(double from, double to) {
    const uint64_t serial = play_serial_;
    const std::shared_ptr<const AnimationClip> clip = clip_;  // kept alive through callbacks
    const bool include_start = include_start_;
    include_start_ = false;
    for (const AnimationEvent& event : clip->events) {
        const double t = event.time;
        const bool after_from =
            include_start ? t + CLIP_TIME_EPSILON >= from : t > from + CLIP_TIME_EPSILON;
        if (!after_from) continue;
        // Relies on the events being sorted by time.
        if (t > to + CLIP_TIME_EPSILON) break;
        dispatch(event);
        if (serial != play_serial_ || !is_active_and_enabled()) return false;
    }
    return true;
}

void Animator::dispatch(const AnimationEvent& event) {
    // Collected before the first call, so a receiver that adds a component does not disturb this
    // walk over the list.
    std::vector<AnimationEventReceiver*> receivers;
    for (const auto& c : game_object()->components()) {
        if (auto* r = dynamic_cast<AnimationEventReceiver*>(c.get())) receivers.push_back(r);
    }
    if (receivers.empty()) {
        // Logged once per method name, since a looping clip would repeat the warning each round.
        if (std::find(warned_methods_.begin(), warned_methods_.end(), event.method) ==
            warned_methods_.end()) {
            Log::warning("Animator on {0}: event \"{1}\" has no receiver", game_object()->name(),
                         event.method);
            warned_methods_.push_back(event.method);
        }
        return;
    }
    for (AnimationEventReceiver* r : receivers) r->on_animation_event(event.method, event.arg);
}

Transform* Animator::bound_target(size_t track_index) {
    Binding& b = bindings_[track_index];
    // An empty target is looked up again on each pass, so a child that appears later is still
    // found. The index must belong to the current clip.
    if (!b.resolved || !b.target) {
        const std::string& path = clip_->tracks[track_index].path;
        b.target = path.empty() ? transform() : transform()->find(path);
        b.resolved = true;
    }
    return b.target.get();
}

void Animator::apply_pose() {
    const std::shared_ptr<const AnimationClip> clip = clip_;  // kept alive through callbacks
    const uint64_t serial = play_serial_;
    // Step keys count as reached within the same tolerance as events.
    const float t = static_cast<float>(time_ + CLIP_TIME_EPSILON);
    // Tracks apply in order, so the later of two tracks for the same target and property wins.
    for (size_t i = 0; i < clip->tracks.size(); ++i) {
        Transform* target = bound_target(i);
        if (!target) continue;
        const AnimationTrack& track = clip->tracks[i];
        const glm::vec3 v = track.sample(t);
        switch (track.property) {
            case TrackProperty::kLocalPosition:
                target->set_local_position(v);
                break;
            case TrackProperty::kLocalEulerAngles:
                target->set_local_euler_angles(v);
                break;
            case TrackProperty::kLocalScale:
                target->set_local_scale(v);
                break;
            case TrackProperty::kActive: {
                const bool active = v.x != 0.0f;
                GameObject* go = target->game_object();
                // Called only on a change, not on every frame the track holds its value.
                if (go->active_self() != active) go->set_active(active);
                break;
            }
        }
        // Deactivating this object from a track ends the pass here.
        if (serial != play_serial_ || !is_active_and_enabled()) return;
    }
}

}  // namespace eng
