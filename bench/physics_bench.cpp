// One physics step of a run-like world: the boat's capsule body moved along the course by code
// each frame, resting on water boxes, with a jump ramp, its trigger and a few markers around.
#include <benchmark/benchmark.h>

#include "engine/app/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wedge_collider.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace {

eng::GameObject* place(const char* name, const glm::vec3& position, const char* tag) {
    auto* o = eng::GameObject::create(name);
    o->transform()->set_position(position);
    o->set_tag(tag);
    return o;
}

eng::Rigidbody* build_run_world() {
    for (int i = 0; i < 3; ++i) {
        auto* road = place("road", {0, -0.5f, 100.0f + 200.0f * i}, "water");
        road->add_component<eng::BoxCollider>()->set_size({30, 1, 200});
    }
    auto* board = place("jump_board", {0, 0.5f, 150}, "Untagged");
    board->add_component<eng::WedgeCollider>()->set_size({6, 2, 8});
    auto* finish = place("finish", {0, 1, 155}, "Finish");
    auto* trigger = finish->add_component<eng::BoxCollider>();
    trigger->set_size({6, 4, 4});
    trigger->set_is_trigger(true);
    for (int i = 0; i < 5; ++i) {
        auto* marker = place("marker", {8, 1, 40.0f * i}, "Untagged");
        marker->add_component<eng::BoxCollider>()->set_size({1, 2, 1});
    }
    auto* boat = place("boat", {0, 0.5f, 0}, "Player");
    auto* capsule = boat->add_component<eng::CapsuleCollider>();
    capsule->set_radius(0.5f);
    capsule->set_height(3.0f);
    capsule->set_direction(eng::CapsuleCollider::AXIS_Z);
    auto* rb = boat->add_component<eng::Rigidbody>();
    rb->set_mass(1.0f);
    rb->set_constraints(eng::kFreezeRotation);
    return rb;
}

void BM_PhysicsStepRun(benchmark::State& state) {
    eng::Engine::reset_for_tests();
    eng::Rigidbody* boat = build_run_world();
    eng::Transform* t = boat->transform();
    for (int i = 0; i < 50; ++i) eng::PhysicsWorld::step();  // settle on the water
    for (auto _ : state) {
        // The script's forward move, wrapped before the ramp so every step looks alike.
        glm::vec3 p = t->local_position();
        p.z = p.z > 120.0f ? 0.0f : p.z + 40.0f * eng::PhysicsWorld::STEP_SECONDS;
        t->set_local_position(p);
        eng::PhysicsWorld::step();
    }
    benchmark::DoNotOptimize(t->position());
    eng::Engine::reset_for_tests();
}
BENCHMARK(BM_PhysicsStepRun)->Unit(benchmark::kMicrosecond);

}  // namespace
