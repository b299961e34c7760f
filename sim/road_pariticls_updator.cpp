/*
 * Shows the listed objects that are near the boat and hides the others, checking at intervals of
 * game time instead of every frame.
 */
#include "sim/road_pariticls_updator.h"

#include <glm/geometric.hpp>

#include "core/in_game_mgr.h"
#include "core/object_mgr.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/time/time.h"
#include "sim/boat_controller.h"

namespace {

// The particles only make sense inside a running game scene with its camera rig.
bool scene_ready() {
    return InGameMgr::inst_ && ObjectMgr::inst_ && ObjectMgr::inst_->cam_script_;
}

}  // namespace

void RoadPariticlsUpdator::describe(eng::FieldList<RoadPariticlsUpdator>& f) {
    f.add("list_", &RoadPariticlsUpdator::list_);
}

void RoadPariticlsUpdator::awake() {
    // If the scene is not ready yet, next_update_time_ stays zero and the first ready update
    // checks at once.
    if (scene_ready()) show_update();
}

void RoadPariticlsUpdator::update() {
    if (!scene_ready()) return;
    if (eng::Time::time() >= next_update_time_) show_update();
}

void RoadPariticlsUpdator::show_update() {
    // Booked before the boat is looked up, so a missing boat is also retried at the normal
    // interval.
    next_update_time_ = eng::Time::time() + UPDATE_INTERVAL;
    const BoatController* boat = InGameMgr::inst_ ? InGameMgr::inst_->boat() : nullptr;
    if (!boat) return;
    const glm::vec3 boat_pos = boat->transform()->position();
    for (const auto& item : list_) {
        if (!item) continue;
        const bool show = glm::distance(item->position(), boat_pos) < SHOW_DISTANCE;
        eng::GameObject* go = item->game_object();
        // Objects already in the right state are left untouched.
        if (go->active_self() != show) go->set_active(show);
    }
}
