#include "engine/app/engine.h"

#include "engine/app/frame.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/routine_scheduler.h"
#include "engine/time/time.h"

namespace eng {

void Engine::reset_for_tests() {
    // Routines first: their frames may refer to components about to be freed.
    RoutineScheduler::clear();
    Lifecycle::clear();
    SceneManager::reset();
    // After the scenes: their colliders and bodies leave the world as they go.
    PhysicsWorld::reset();
    Frame::clear_hooks();
    Time::reset();
}

}  // namespace eng
