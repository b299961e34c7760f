#include "engine/app/engine.h"

#include "engine/app/frame.h"
#include "engine/audio/audio.h"
#include "engine/physics/physics_world.h"
#include "engine/resources/resources.h"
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
    // After the scenes: their audio sources stop their voices and their colliders and bodies
    // leave the world on the way out.
    Audio::shutdown();
    PhysicsWorld::reset();
    Resources::clear();
    Frame::clear_hooks();
    Time::reset();
}

}  // namespace eng
