/*
 * Keeps the hooks of each stage in one shared table and runs a frame through the stages in order.
 * run() advances the time first, then alternates the components' own passes with run_stage(), and
 * ends with the deferred destroys and scene unloads.
 */
#include "engine/app/frame.h"

#include "engine/platform/contract.h"
#include "engine/scene/destroy_queue.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/routine_scheduler.h"
#include "engine/time/time.h"

#include <array>
#include <utility>
#include <vector>

namespace eng {
namespace {

struct HookEntry {
    int id;
    Frame::Hook hook;
};

struct Hooks {
    std::array<std::vector<HookEntry>, static_cast<size_t>(FrameStage::kCount)> by_stage;
    int next_id = 1;
    bool in_frame = false;
};

// Built on first use, so a static initialiser in another source file can already add hooks.
Hooks& hooks() {
    static Hooks h;
    return h;
}

// Marks the frame as running for as long as it lives.
class FrameScope {
public:
    FrameScope() { hooks().in_frame = true; }
    ~FrameScope() { hooks().in_frame = false; }
    FrameScope(const FrameScope&) = delete;
    FrameScope& operator=(const FrameScope&) = delete;
};

void run_stage(FrameStage stage) {
    // Copy: a hook may add or remove hooks while it runs.
    const auto entries = hooks().by_stage[static_cast<size_t>(stage)];
    // A hook removed during this pass still gets its call here, and one added waits for the
    // stage's next run.
    for (const auto& e : entries) e.hook();
}

}  // namespace

int Frame::add_hook(FrameStage stage, Hook hook) {
    SKF_CHECK_OR_RETURN(stage >= FrameStage::kInput && stage < FrameStage::kCount, 0,
                        "Frame::add_hook: no stage {0}; the hook is not added",
                        static_cast<int>(stage));
    // Ids are shared by the stages, so remove_hook() needs no stage. clear_hooks() leaves the
    // counter alone, so an old id cannot match a newer hook.
    const int id = hooks().next_id++;
    hooks().by_stage[static_cast<size_t>(stage)].push_back({id, std::move(hook)});
    return id;
}

void Frame::remove_hook(int id) {
    for (auto& stage : hooks().by_stage) {
        std::erase_if(stage, [id](const HookEntry& e) { return e.id == id; });
    }
}

void Frame::clear_hooks() {
    for (auto& stage : hooks().by_stage) stage.clear();
}

void Frame::run(double real_dt) {
    // A frame inside a frame would run the passes, steps and destroys out of their order.
    SKF_CHECK_OR(!hooks().in_frame, return, "Frame::run called from inside a frame; ignored");
    // Clears the flag on every way out, an exception included; otherwise later frames would be
    // refused as nested.
    const FrameScope scope;
    Time::begin_frame(real_dt);
    run_stage(FrameStage::kInput);

    const int steps = Time::take_fixed_steps();
    Time::set_in_fixed_step(true);
    // With no step due, the physics hooks are not called in this frame; with several due, they run
    // once per step.
    for (int i = 0; i < steps; ++i) run_stage(FrameStage::kPhysics);
    Time::set_in_fixed_step(false);

    Lifecycle::run_update();
    run_stage(FrameStage::kUpdate);
    RoutineScheduler::resume_all();
    run_stage(FrameStage::kRoutines);
    run_stage(FrameStage::kTweens);
    Lifecycle::run_late_update();
    run_stage(FrameStage::kLateUpdate);
    run_stage(FrameStage::kRender);
    Lifecycle::run_gui();
    run_stage(FrameStage::kGui);

    DestroyQueue::flush();
    SceneManager::process_unloads();
    DestroyQueue::flush();  // destroys asked for by on_destroy during unloading
    run_stage(FrameStage::kDestroy);
    Lifecycle::compact();
}

}  // namespace eng
