// A small world per test: bodies, static boxes and a component that writes down every contact
// reaction it receives as "event:other-tag".
#pragma once

#include <string>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/physics/wedge_collider.h"
#include "engine_fixture.h"

namespace test {

// Nothing here clears the records, so a test sees the whole history since the log was attached, in
// order of arrival.
class ContactLog : public eng::ComponentOf<ContactLog> {
public:
    void on_trigger_enter(eng::Collider* other) override { note("trigger_enter", other); }
    void on_trigger_exit(eng::Collider* other) override { note("trigger_exit", other); }
    void on_collision_enter(const eng::Collision& c) override {
        note("collision_enter", c.collider);
        // A copy, so point, normal and impulse can be read after the step; the pointers in it are
        // good only while the other object lives.
        collisions.push_back(c);
    }

    std::vector<std::string> lines;
    // Matches the collision_enter lines in order, not lines as a whole, since trigger events add
    // nothing here.
    std::vector<eng::Collision> collisions;

private:
    // Takes the tag from the object that holds the other collider, so a child's collider is
    // written with the child's tag and not its body's.
    void note(const char* event, eng::Collider* other) {
        lines.push_back(std::string(event) + ":" + other->game_object()->tag());
    }
};

// Moves its object along +z by speed units per second in update, as the boat's script does.
class ZMover : public eng::ComponentOf<ZMover> {
public:
    explicit ZMover(float speed = 0.0f) : speed(speed) {}
    void update() override {
        auto* t = transform();
        // Local position, so a child would move along its parent's z axis. At speed 10 a step of
        // 0.02 seconds adds 0.2.
        t->set_local_position(t->local_position() +
                              glm::vec3(0, 0, speed * eng::Time::delta_time()));
    }
    // Read on each update, so a test can change it between frames.
    float speed;
};

class PhysicsTest : public EngineTest {
protected:
    static constexpr float DT = eng::PhysicsWorld::STEP_SECONDS;

    // The object lives in the engine's scene; the pointer is good until the object is destroyed or
    // the engine is reset.
    static eng::GameObject* make_object(const std::string& name, const glm::vec3& position,
                                        const std::string& tag = "Untagged") {
        auto* o = eng::GameObject::create(name);
        o->transform()->set_position(position);
        o->set_tag(tag);
        return o;
    }
    // A unit sphere body without gravity unless asked.
    static eng::Rigidbody* make_ball(const glm::vec3& position, bool gravity = false,
                                     float mass = 1.0f, const std::string& tag = "ball") {
        auto* o = make_object("ball", position, tag);
        // With this radius a ball resting on a floor at y = 0 has its centre at 0.5.
        o->add_component<eng::SphereCollider>()->set_radius(0.5f);
        auto* rb = o->add_component<eng::Rigidbody>();
        rb->set_mass(mass);
        rb->set_use_gravity(gravity);
        return rb;
    }
    // Has no Rigidbody and is therefore static. The position is the centre, so a box of height 1
    // placed at y = -0.5 has its top at 0.
    static eng::BoxCollider* make_box(const glm::vec3& position, const glm::vec3& size,
                                      const std::string& tag = "Untagged", bool trigger = false) {
        auto* box = make_object("box", position, tag)->add_component<eng::BoxCollider>();
        box->set_size(size);
        box->set_is_trigger(trigger);
        return box;
    }
};

}  // namespace test
