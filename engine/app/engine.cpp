#include "engine/app/engine.h"

#include "engine/app/frame.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_clip_cache.h"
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
    // After the scenes: their colliders and bodies leave the world, their audio sources stop
    // their voices on the way out.
    PhysicsWorld::reset();
    Audio::shutdown();
    AudioClipCache::clear();
    Frame::clear_hooks();
    Time::reset();
}

}  // namespace eng
