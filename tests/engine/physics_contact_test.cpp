/*
 * Exercises what happens where colliders meet: trigger and collision reactions, ray queries, and
 * the shape extents behind both. Objects fall or are moved by a ZMover script, and a ContactLog on
 * one or both sides writes down the reactions it gets. Most checks compare the full list of lines,
 * so a repeated, missing or extra event fails as surely as a wrong one. A log knows only what
 * arrives after it is attached, so it is added before the steps that bring the contact. The ray
 * tests ask the world directly and need no reactions.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "physics_fixture.h"

using test::ContactLog;
using test::PhysicsTest;
using test::ZMover;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class PhysicsContactTest : public PhysicsTest {
protected:
    // A boat-like body: capsule along z, no gravity, driven along +z by its script.
    eng::Rigidbody* make_runner(float z, float speed) {
        auto* o = make_object("runner", {0, 0, z}, "Player");
        auto* capsule = o->add_component<eng::CapsuleCollider>();
        capsule->set_radius(0.5f);
        // The height includes the round caps, so the capsule reaches 1.5 units before and behind
        // its object.
        capsule->set_height(3.0f);
        capsule->set_direction(eng::CapsuleCollider::AXIS_Z);
        auto* rb = o->add_component<eng::Rigidbody>();
        rb->set_use_gravity(false);
        // The script moves the transform and leaves the body's velocity alone, so tests can demand
        // a velocity of 0 from a runner that travels.
        o->add_component<ZMover>(speed);
        return rb;
    }
};

TEST_F(PhysicsContactTest, TriggerEnterAndExitFireOnceEachOnBothSides) {
    auto* runner = make_runner(-10.0f, 10.0f);
    auto* runner_log = runner->game_object()->add_component<ContactLog>();
    auto* gate = make_box({0, 0, 0}, {4, 4, 2}, "Finish", true);
    auto* gate_log = gate->game_object()->add_component<ContactLog>();
    frames(200);  // two seconds at 10 units/s: from z -10 to +10, through the gate
    EXPECT_THAT(runner_log->lines, ElementsAre("trigger_enter:Finish", "trigger_exit:Finish"));
    EXPECT_THAT(gate_log->lines, ElementsAre("trigger_enter:Player", "trigger_exit:Player"));
    EXPECT_NEAR(runner->velocity().z, 0.0f, 1e-5f) << "triggers never push";
}

TEST_F(PhysicsContactTest, TriggerReactionsFireWhereTheBodyIsNotWhereItWas) {
    // The enter must come in the step after the script moved the capsule's front into the gate.
    auto* runner = make_runner(-10.0f, 10.0f);
    float z_at_enter = 0.0f;
    // Stores the object's z at the moment of the enter. The out pointer must be set before any
    // step can bring a contact, and its target must outlive the steps.
    struct Probe : eng::ComponentOf<Probe> {
        float* out = nullptr;
        void on_trigger_enter(eng::Collider*) override { *out = transform()->position().z; }
    };
    runner->game_object()->add_component<Probe>()->out = &z_at_enter;
    make_box({0, 0, 0}, {4, 4, 2}, "Finish", true);
    frames(200);
    // Capsule front (z + 1.5) reaches the gate's back face (-1) at z = -2.5.
    EXPECT_NEAR(z_at_enter, -2.5f, 0.1f + 10.0f * DT);
}

TEST_F(PhysicsContactTest, CollisionEnterOncePerNewContactWithTheOtherSide) {
    auto* water = make_box({0, -0.5f, 0}, {20, 1, 20}, "water");
    auto* water_log = water->game_object()->add_component<ContactLog>();
    auto* ball = make_ball({0, 2, 0}, true);
    auto* log = ball->game_object()->add_component<ContactLog>();
    // The fall takes about 0.55 of the two seconds. The ball then lies on the water for the rest,
    // so an enter per step of touching would lengthen the list.
    frames(100);
    ASSERT_THAT(log->lines, ElementsAre("collision_enter:water"));
    EXPECT_THAT(water_log->lines, ElementsAre("collision_enter:ball"));

    // Refers into the log's vector, where a later contact may move the elements. It is therefore
    // read only before the second drop.
    const eng::Collision& hit = log->collisions[0];
    EXPECT_EQ(hit.collider, water);
    EXPECT_EQ(hit.game_object, water->game_object());
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f) << "points at the ball";
    EXPECT_NEAR(hit.point.y, 0.0f, 0.05f);
    EXPECT_NEAR(hit.point.x, 0.0f, 0.05f);
    // Dropped 1.5 units: about sqrt(2 g h) = 5.4 units/s towards the water.
    EXPECT_NEAR(hit.relative_velocity.y, 5.4f, 0.3f);
    EXPECT_GT(hit.impulse, 0.0f);
    // The water's log holds the same contact seen from its side, so the normal points the other
    // way.
    EXPECT_NEAR(water_log->collisions[0].normal.y, -1.0f, 1e-3f);

    // Lifted clear and dropped again: a second, new contact.
    ball->transform()->set_position({0, 2, 0});
    // Cleared so that the second fall starts from rest like the first.
    ball->set_velocity({0, 0, 0});
    frames(100);
    EXPECT_THAT(log->lines, ElementsAre("collision_enter:water", "collision_enter:water"));
}

// Against a static wall, a trigger reacts to any mover with a body, kinematic or dynamic, while
// solid contact reacts only to a dynamic one. The expected number counts lines in the mover's log:
// an enter and an exit make 2, a collision has no exit and makes 1.
TEST_F(PhysicsContactTest, ReactionsNeedABodyOnOneSide) {
    struct Case {
        const char* name;
        bool trigger;
        int mover;  // 0 static, 1 kinematic, 2 dynamic
        int reactions;
    };
    const Case cases[] = {
        {"static through trigger", true, 0, 0},  {"kinematic through trigger", true, 1, 2},
        {"dynamic through trigger", true, 2, 2}, {"static into solid", false, 0, 0},
        {"kinematic into solid", false, 1, 0},   {"dynamic into solid", false, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Engine::reset_for_tests();
        make_box({0, 0, 0}, {4, 4, 2}, "wall", c.trigger);
        auto* mover = make_object("mover", {0, 0, -5}, "mover");
        mover->add_component<eng::SphereCollider>();
        auto* log = mover->add_component<ContactLog>();
        // The static case gets no Rigidbody at all, though its script still moves it.
        if (c.mover > 0) {
            auto* rb = mover->add_component<eng::Rigidbody>();
            rb->set_use_gravity(false);
            rb->set_is_kinematic(c.mover == 1);
        }
        mover->add_component<ZMover>(5.0f);
        // Four seconds at speed 5 cover 20 units, from z = -5 to 15 if nothing holds the mover
        // back. That leads right through the wall between -1 and 1, so the exit has time to come
        // too.
        frames(200);
        EXPECT_EQ(static_cast<int>(log->lines.size()), c.reactions);
    }
}

TEST_F(PhysicsContactTest, TriggerOnAChildReportsToItsObjectAndTheBodys) {
    auto* runner = make_runner(-10.0f, 10.0f);
    auto* root_log = runner->game_object()->add_component<ContactLog>();
    auto* sensor = make_object("sensor", {0, 0, 0});
    // Parented before the local position is set, so that the offset of 5 counts from the runner
    // and travels with it.
    sensor->transform()->set_parent(runner->transform(), false);
    sensor->transform()->set_local_position({0, 5, 0});  // above the capsule
    auto* sensor_box = sensor->add_component<eng::BoxCollider>();
    sensor_box->set_is_trigger(true);
    auto* sensor_log = sensor->add_component<ContactLog>();
    // The sign is solid and spans y 4.5 to 5.5, while the capsule ends at 0.5. One trigger in the
    // pair is enough to get trigger events instead of a collision.
    make_box({0, 5, 0}, {4, 1, 2}, "sign");  // only the sensor passes it
    frames(200);
    EXPECT_THAT(sensor_log->lines, ElementsAre("trigger_enter:sign", "trigger_exit:sign"));
    EXPECT_THAT(root_log->lines, ElementsAre("trigger_enter:sign", "trigger_exit:sign"));
    EXPECT_EQ(sensor_box->attached_rigidbody(), runner);
    EXPECT_NEAR(runner->velocity().y, 0.0f, 1e-5f) << "its own trigger never pushes the body";
    EXPECT_NEAR(runner->velocity().z, 0.0f, 1e-5f);
}

TEST_F(PhysicsContactTest, DeactivatedObjectsGoSilentlyAndReenterFresh) {
    auto* ball = make_ball({0, 0, 0});
    auto* ball_log = ball->game_object()->add_component<ContactLog>();
    auto* zone = make_box({0, 0, 0}, {4, 4, 4}, "zone", true);
    auto* zone_log = zone->game_object()->add_component<ContactLog>();
    frames(2);
    EXPECT_THAT(zone_log->lines, ElementsAre("trigger_enter:ball"));

    ball->game_object()->set_active(false);
    frames(2);
    ball->transform()->set_position({0, 0, 50});  // leaves while hidden
    frames(2);
    EXPECT_THAT(zone_log->lines, ElementsAre("trigger_enter:ball")) << "no exit when hidden";

    // Moved back before it is made active, so the next step finds the ball already inside and
    // reports a new enter with no exit in between.
    ball->transform()->set_position({0, 0, 0});
    ball->game_object()->set_active(true);
    frames(2);
    EXPECT_THAT(zone_log->lines, ElementsAre("trigger_enter:ball", "trigger_enter:ball"));
    EXPECT_THAT(ball_log->lines, ElementsAre("trigger_enter:zone", "trigger_enter:zone"));

    // Disabling the trigger collider itself: the same silent rule, then a fresh enter.
    zone->set_enabled(false);
    frames(2);
    zone->set_enabled(true);
    frames(2);
    // Two enters from before and one after the zone returns. An exit on disabling would make it
    // four.
    EXPECT_EQ(zone_log->lines.size(), 3u);
}

TEST_F(PhysicsContactTest, DestroyingABodyMidContactIsSafe) {
    auto* water = make_box({0, -0.5f, 0}, {20, 1, 20}, "water");
    auto* water_log = water->game_object()->add_component<ContactLog>();
    auto* zone = make_box({0, 0, 0}, {4, 4, 4}, "zone", true);
    auto* zone_log = zone->game_object()->add_component<ContactLog>();
    auto* ball = make_ball({0, 0.5f, 0}, true);
    // The ball destroys itself in its own reaction, and a second ball mid-contact.
    struct SelfDestruct : eng::ComponentOf<SelfDestruct> {
        // Destroys its own object while the reaction is still running, so the world has to cope
        // with a body that goes away during contact delivery.
        void on_collision_enter(const eng::Collision&) override { eng::destroy(game_object()); }
    };
    ball->game_object()->add_component<SelfDestruct>();
    // Two units from the first ball, so the two spheres of radius 0.5 do not touch. Its near side
    // at x = 1.5 is still inside the zone, which ends at 2.
    auto* other = make_ball({2, 0.5f, 0}, true);
    frames(3);
    ASSERT_FALSE(zone_log->lines.empty());
    eng::destroy(other->game_object());
    frames(20);
    // Only water and zone remain. Each ball left one enter in both logs and no exit when
    // destroyed, which gives two lines apiece.
    EXPECT_EQ(eng::SceneManager::active_scene()->root_count(), 2);
    EXPECT_THAT(zone_log->lines, ElementsAre("trigger_enter:ball", "trigger_enter:ball"));
    EXPECT_EQ(water_log->lines.size(), 2u);
    EXPECT_EQ(eng::PhysicsWorld::collider_poses().size(), 2u);
}

TEST_F(PhysicsContactTest, RaycastFindsTheClosestSolidCollider) {
    auto* near_box = make_box({0, 0, 5}, {2, 2, 2}, "near");
    make_box({0, 0, 10}, {2, 2, 2}, "far");
    make_box({0, 0, 2}, {2, 2, 1}, "ghost", true);
    auto* body = make_object("body", {0, 0, -8});
    body->add_component<eng::Rigidbody>()->set_use_gravity(false);
    auto* part = make_object("part", {0, 0, 0});
    part->transform()->set_parent(body->transform(), false);
    part->transform()->set_local_position({3, 0, 0});
    auto* part_box = part->add_component<eng::BoxCollider>();

    struct Case {
        glm::vec3 origin;
        glm::vec3 direction;
        float max_distance;
        bool triggers;
        const char* hit_tag;  // nullptr: no hit
        float distance;
    };
    // The faces met first lie at z = 4 for near and 1.5 for ghost, which is skipped unless
    // triggers are asked for. A limit of 3.9 stops just short of near, a start at 20 is already
    // past far, and a zero direction hits nothing.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 1}, 100, false, "near", 4.0f},
        {{0, 0, 0}, {0, 0, 3}, 100, false, "near", 4.0f},  // the direction's length is ignored
        {{0, 0, 0}, {0, 0, 1}, 100, true, "ghost", 1.5f},
        {{0, 0, 0}, {0, 0, 1}, 3.9f, false, nullptr, 0},
        {{0, 0, 20}, {0, 0, 1}, 100, false, nullptr, 0},
        {{0, 0, 0}, {0, 0, 0}, 100, false, nullptr, 0},
        {{3, 0, 0}, {0, 0, -1}, 100, false, "Untagged", 7.5f},  // the body's child part
    };
    frame();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.origin.x << "," << c.direction.z << " " << c.triggers);
        const auto hit =
            eng::PhysicsWorld::raycast(c.origin, c.direction, c.max_distance, c.triggers);
        if (!c.hit_tag) {
            EXPECT_FALSE(hit.has_value());
            continue;
        }
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->collider->game_object()->tag(), c.hit_tag);
        EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
        // The rays run along both +z and -z, so the normal's sign differs between cases.
        EXPECT_NEAR(std::abs(hit->normal.z), 1.0f, 1e-3f);
    }
    // Body and part share the tag Untagged, so the tag cannot tell them apart; the pointer shows
    // that a hit names the child's own collider.
    EXPECT_EQ(eng::PhysicsWorld::raycast({3, 0, 0}, {0, 0, -1}, 100)->collider, part_box);
    EXPECT_EQ(eng::PhysicsWorld::raycast({0, 0, 0}, {0, 0, 1}, 100)->collider, near_box);
}

// Shapes measured by rays from above: sizes, centres, scale, the capsule's caps, the ramp.
TEST_F(PhysicsContactTest, ShapesHaveTheirDocumentedExtents) {
    // Height of the topmost surface at x, z. A miss gives -1000, far from any expected height, so
    // the check fails without reading an empty result.
    auto top_at = [](float x, float z) {
        const auto hit = eng::PhysicsWorld::raycast({x, 50, z}, {0, -1, 0}, 100);
        return hit ? hit->point.y : -1000.0f;
    };
    auto* box = make_box({0, 0, 0}, {2, 2, 2});
    box->set_center({0, 1, 0});
    box->transform()->set_local_scale({1, 3, 1});
    auto* capsule = make_object("capsule", {10, 0, 0})->add_component<eng::CapsuleCollider>();
    capsule->set_radius(0.5f);
    capsule->set_height(4.0f);  // caps included
    auto* wedge = make_object("ramp", {20, 0, 0})->add_component<eng::WedgeCollider>();
    wedge->set_size({2, 2, 4});

    EXPECT_NEAR(top_at(0, 0), 6.0f, 0.05f);  // centre 1 and half height 1, both scaled by 3
    EXPECT_NEAR(top_at(10, 0), 2.0f, 0.05f);
    // The ramp is 4 long and 2 high around its centre. At z = -1 it is a quarter of the way up, -1
    // + 0.5 = -0.5, and at z = 1 three quarters, 0.5.
    EXPECT_NEAR(top_at(20, -1), -0.5f, 0.05f);  // the ramp rises along +z
    EXPECT_NEAR(top_at(20, 1), 0.5f, 0.05f);

    // Changes reach the world.
    box->set_size({2, 4, 2});
    capsule->set_direction(eng::CapsuleCollider::AXIS_X);
    wedge->transform()->set_local_euler_angles({0, 180, 0});
    // No frame() runs in between, so queries must see the new shapes at once. The box top is now
    // (1 + 2) * 3 = 9, the capsule on its side is as high as its radius, and the turned ramp has
    // at -1 the height it had at 1.
    EXPECT_NEAR(top_at(0, 0), 9.0f, 0.05f);
    EXPECT_NEAR(top_at(10, 0), 0.5f, 0.05f);
    EXPECT_NEAR(top_at(20, -1), 0.5f, 0.05f);

    const auto poses = eng::PhysicsWorld::collider_poses();
    ASSERT_EQ(poses.size(), 3u);
    // Poses come in the order the colliders were made here, with the scale worked in: height 4 * 3
    // = 12 and centre 1 * 3 = 3.
    EXPECT_EQ(poses[0].shape.size, glm::vec3(2, 12, 2));
    EXPECT_EQ(poses[0].position, glm::vec3(0, 3, 0));
    EXPECT_EQ(poses[1].shape.kind, eng::ShapeKind::kCapsule);
    EXPECT_EQ(poses[1].shape.axis, eng::CapsuleCollider::AXIS_X);
}

// The boat runs on the water moved by its script every frame: one contact, no flicker, no hop.
TEST_F(PhysicsContactTest, BodyMovedByCodeAlongTheWaterKeepsOneContact) {
    make_box({0, -0.5f, 100}, {20, 1, 220}, "water");
    auto* runner = make_runner(0.0f, 0.0f);
    runner->set_use_gravity(true);
    runner->set_constraints(eng::kFreezeRotation);
    // The water's top is at y = 0, so a lying capsule of radius 0.5 starts just touching it.
    runner->transform()->set_position({0, 0.5f, 0});
    auto* log = runner->game_object()->add_component<ContactLog>();
    frames(25);
    // Speed is raised only after half a second of settling. At 0.8 a frame, 200 frames reach z =
    // 160, still short of the water's end at 210.
    runner->game_object()->get_component<ZMover>()->speed = 40.0f;
    float worst_vy = 0.0f;
    // Measured after every step, because a short hop would be over by the end and a final reading
    // would miss it.
    for (int i = 0; i < 200; ++i) {
        frame();
        worst_vy = std::max(worst_vy, std::abs(runner->velocity().y));
    }
    EXPECT_THAT(log->lines, ElementsAre("collision_enter:water"));
    EXPECT_NEAR(runner->transform()->position().z, 160.0f, 1.0f);
    EXPECT_LT(worst_vy, 0.05f);
    EXPECT_NEAR(runner->transform()->position().y, 0.5f, 0.05f);
}
