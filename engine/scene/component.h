// Base of every scene component: lifecycle callbacks the frame calls, the enabled flag and the
// step routines the component owns.
//
// Lifecycle, as the frame drives it:
// - awake: once, when the component is added to an object that is active in the hierarchy, or
//   the first time its object becomes active.
// - on_enable / on_disable: whenever "enabled and active in hierarchy" turns on / off.
// - start: once, in the start pass at the beginning of the update stage, before the first update.
//   A component added before or during that pass starts and updates in the same frame; one added
//   later in the frame starts in the next frame's update stage.
// - update / late_update / on_gui: every frame while started, enabled and active.
// - on_destroy: at the end of the frame it was destroyed in, only if awake ran.
// Deactivating an object stops all routines of its components; disabling a component does not.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/scene/collision.h"
#include "engine/scene/object.h"
#include "engine/time/routine.h"

namespace eng {

class Collider;
class GameObject;
class Transform;

// The per-frame callbacks, as bits of Component::frame_hooks.
enum FrameHook : unsigned {
    kHookUpdate = 1u << 0,
    kHookLateUpdate = 1u << 1,
    kHookGui = 1u << 2,
};
inline constexpr unsigned kAllFrameHooks = kHookUpdate | kHookLateUpdate | kHookGui;

class Component : public Object {
public:
    ~Component() override;
    Component& operator=(const Component&) = delete;

    virtual void awake() {}
    virtual void on_enable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void late_update() {}
    virtual void on_disable() {}
    virtual void on_destroy() {}
    virtual void on_trigger_enter(Collider* /*other*/) {}
    virtual void on_trigger_exit(Collider* /*other*/) {}
    virtual void on_collision_enter(const Collision& /*collision*/) {}
    virtual void on_gui() {}
    virtual void on_application_focus(bool /*focused*/) {}
    virtual void on_application_quit() {}

    // The per-frame callbacks this type overrides, as FrameHook bits; the frame calls only
    // those. A type that does not say gets every one.
    virtual unsigned frame_hooks() const { return kAllFrameHooks; }

    // A detached copy (same settings, no object) for template instantiation.
    virtual std::unique_ptr<Component> clone() const = 0;
    // Stable type name, used to register serialised fields.
    virtual const char* type_name() const = 0;
    // A key of the concrete type, equal for two components exactly when their nearest
    // ComponentOf is the same; lookups of final types compare it instead of casting.
    virtual const void* exact_type() const { return nullptr; }

    bool enabled() const { return enabled_; }
    void set_enabled(bool enabled);
    bool is_active_and_enabled() const { return live_; }

    GameObject* game_object() const { return game_object_; }
    Transform* transform() const;

    template <class T>
    T* get_component() const;

    // Runs the routine now up to its first wait; it then resumes in the routines stage.
    // Fails (empty handle, logged) when the object is inactive.
    RoutineHandle start_routine(Routine routine);
    void stop_routine(RoutineHandle handle);
    void stop_all_routines();

protected:
    Component() = default;
    // Copies settings only; the copy belongs to no object and has not woken.
    Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

private:
    friend class GameObject;
    friend class Lifecycle;
    friend class DestroyQueue;
    friend class RoutineScheduler;

    // The object became active in the hierarchy (or this component joined an active object).
    void activate();
    // The object left the active hierarchy.
    void deactivate();
    // The end-of-frame destroy: on_disable, routines stopped, on_destroy.
    void tear_down();
    // Every change of live_ goes through here so the frame's per-hook lists follow it.
    void set_live(bool live);

    GameObject* game_object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;  // on_enable ran and on_disable has not
    bool started_ = false;
    bool destroy_pending_ = false;
    int lifecycle_index_ = -1;         // slot in the frame's component list
    std::uint64_t lifecycle_seq_ = 0;  // creation order, the order of every pass
    unsigned tracked_hooks_ = 0;       // frame_hooks() when tracked
    int routine_count_ = 0;
};

}  // namespace eng
