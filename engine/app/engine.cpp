#include "engine/app/engine.h"

#include "engine/app/frame.h"
#include "engine/audio/audio.h"
#include "engine/net/http_transfer.h"
#include "engine/physics/physics_world.h"
#include "engine/resources/resources.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/routine_scheduler.h"
#include "engine/time/time.h"
#include "engine/tween/tween_manager.h"

namespace eng {

void Engine::reset_for_tests() {
    // Routines and tweens first: their frames and setters may refer to components about to be
    // freed.
    RoutineScheduler::clear();
    TweenManager& tweens = TweenManager::instance();
    tweens.reset();
    Lifecycle::clear();
    SceneManager::reset();
    // After the scenes: their audio sources stop their voices and their colliders and bodies
    // leave the world on the way out.
    Audio::shutdown();
    PhysicsWorld::reset();
    Resources::clear();
    // A kept connection would hold a test's server open until its keep-alive ends.
    HttpTransfer::close_idle_connections();
    // Again: teardown's on_destroy calls may have started some. The manager installs its tween
    // stage only on first use, which a reset does not repeat.
    tweens.reset();
    tweens.uninstall();
    Frame::clear_hooks();
    tweens.install_frame_hook();
    Time::reset();
}

}  // namespace eng
