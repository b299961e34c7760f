/*
 * Steps bodies through a small world and compares them with hand-worked mechanics: gravity, force
 * modes, drag, frozen axes, kinematic motion and moves made through the transform. A test builds
 * its bodies with the fixture's helpers, changes them between frames, and reads position and
 * velocity back after frame() has run a step. Expected values come from the number of steps times
 * DT, which works out to 0.02 seconds. Loops over parameters reset the engine at the start of a
 * round, so bodies of the round before take no part.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/platform/log.h"
#include "physics_fixture.h"

using test::PhysicsTest;

namespace {

constexpr float TOL = 1e-4f;

}  // namespace

class PhysicsBodyTest : public PhysicsTest {};

// Semi-implicit Euler: v_n = -g n dt, y_n = y0 - g dt^2 n (n + 1) / 2.
TEST_F(PhysicsBodyTest, FreeFallFollowsTheIntegratorsClosedForm) {
    for (float g : {9.81f, 20.0f}) {
        SCOPED_TRACE(g);
        eng::Engine::reset_for_tests();
        // Set after the reset and before the first step, so that the whole fall runs with this
        // round's g.
        eng::PhysicsWorld::set_gravity({0, -g, 0});
        auto* rb = make_ball({0, 100, 0}, true);
        for (int n = 1; n <= 50; ++n) {
            frame();
            const float y = rb->transform()->position().y;
            ASSERT_NEAR(rb->velocity().y, -g * n * DT, 1e-3f) << "step " << n;
            // The factor n + 1 comes from updating velocity before position. At g = 9.81 and n = 2
            // the drop is 9.81 * 0.0004 * 3 = 0.0118; moving with the old velocity first would
            // give a third of that.
            ASSERT_NEAR(y, 100.0f - g * DT * DT * n * (n + 1) / 2.0f, 1e-3f) << "step " << n;
        }
        EXPECT_FLOAT_EQ(rb->transform()->position().x, 0.0f);
    }
}

TEST_F(PhysicsBodyTest, ForceModesChangeVelocityByTheirLaw) {
    struct Case {
        eng::ForceMode mode;
        float dv_per_unit;  // velocity change per unit of input, mass 2
    };
    const float mass = 2.0f;
    const Case cases[] = {
        {eng::ForceMode::kForce, DT / mass},
        {eng::ForceMode::kAcceleration, DT},
        {eng::ForceMode::kImpulse, 1.0f / mass},
        {eng::ForceMode::kVelocityChange, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        eng::Engine::reset_for_tests();
        auto* rb = make_ball({0, 0, 0}, false, mass);
        frame();
        rb->add_force({0, 30, 0}, c.mode);
        rb->add_force({0, 10, 0}, c.mode);  // inputs of one frame add up
        EXPECT_FLOAT_EQ(rb->velocity().y, 0.0f) << "nothing happens before the step";
        frame();
        // The two inputs add up to 40, so kForce gives 40 * 0.02 / 2 = 0.4, kAcceleration 0.8,
        // kImpulse 20 and kVelocityChange 40.
        EXPECT_NEAR(rb->velocity().y, 40.0f * c.dv_per_unit, TOL);
        frame();
        EXPECT_NEAR(rb->velocity().y, 40.0f * c.dv_per_unit, TOL) << "acts for one step only";
    }
}

TEST_F(PhysicsBodyTest, ForcesDoNothingToKinematicOrInactiveBodies) {
    auto* kinematic = make_ball({0, 0, 0}, true);
    kinematic->set_is_kinematic(true);
    auto* inactive = make_ball({5, 0, 0}, true);
    frame();
    inactive->game_object()->set_active(false);
    kinematic->add_force({0, 100, 0}, eng::ForceMode::kImpulse);
    inactive->add_force({0, 100, 0}, eng::ForceMode::kImpulse);
    frames(3);
    inactive->game_object()->set_active(true);
    frame();
    EXPECT_FLOAT_EQ(kinematic->transform()->position().y, 0.0f);
    // With mass 1, an impulse kept through the inactive steps would show here as a velocity near
    // +100.
    EXPECT_LT(inactive->velocity().y, 0.0f) << "the impulse was dropped, gravity still acts";

    // Back to dynamic: it falls from where its transform put it.
    kinematic->set_is_kinematic(false);
    frames(10);
    // Ten steps give -1.962. Neither the time spent kinematic nor the impulse received then may
    // show in it.
    EXPECT_NEAR(kinematic->velocity().y, -9.81f * 10 * DT, 1e-3f);
}

// v *= 1 / (1 + drag dt) per step, for the velocity and the spin.
TEST_F(PhysicsBodyTest, DragDampsAsTheEngineConventionSays) {
    for (float drag : {0.0f, 0.5f, 3.0f}) {
        SCOPED_TRACE(drag);
        eng::Engine::reset_for_tests();
        auto* rb = make_ball({0, 0, 0});
        rb->set_drag(drag);
        rb->set_angular_drag(drag);
        rb->set_velocity({10, 0, 0});
        rb->set_angular_velocity({0, 2, 0});
        frames(25);
        // The same factor applies to both velocities. Drag 3 gives 1 / 1.06 per step and about
        // 0.233 after 25, so 10 falls to 2.33 and the spin of 2 to 0.47; drag 0 gives 1 and no
        // loss.
        const float f = std::pow(1.0f / (1.0f + drag * DT), 25.0f);
        EXPECT_NEAR(rb->velocity().x, 10.0f * f, 1e-3f);
        EXPECT_NEAR(rb->angular_velocity().y, 2.0f * f, 1e-3f);
    }
}

TEST_F(PhysicsBodyTest, WithoutGravityABodyKeepsItsVelocity) {
    auto* rb = make_ball({0, 5, 0}, false);
    rb->set_velocity({1, 2, 3});
    // Fifty steps are one second, so the shift equals the velocity: y ends at 5 + 2 = 7. The test
    // sets no drag, so a default above zero would fail here.
    frames(50);
    const glm::vec3 p = rb->transform()->position();
    EXPECT_NEAR(p.x, 1.0f, TOL);
    EXPECT_NEAR(p.y, 7.0f, TOL);
    EXPECT_NEAR(p.z, 3.0f, TOL);
    EXPECT_NEAR(rb->velocity().y, 2.0f, TOL);
}

TEST_F(PhysicsBodyTest, FrozenAxesHoldAgainstGravityForcesAndSetVelocities) {
    auto* rb = make_ball({0, 10, 0}, true);
    // The flags are bits and combine with |. Position z is the one axis left free.
    rb->set_constraints(eng::kFreezePositionY | eng::kFreezePositionX | eng::kFreezeRotation);
    rb->set_velocity({4, -3, 1});
    rb->set_angular_velocity({1, 1, 1});
    frame();
    rb->add_force({500, 500, 0});
    frames(10);
    const glm::vec3 p = rb->transform()->position();
    EXPECT_FLOAT_EQ(p.x, 0.0f);
    EXPECT_FLOAT_EQ(p.y, 10.0f);
    // One step from frame() and ten from frames(10) at speed 1 make 0.22; the force has no z part
    // that could add to it.
    EXPECT_NEAR(p.z, 11 * DT, TOL) << "the free axis still moves";
    EXPECT_EQ(rb->transform()->rotation(), glm::identity<glm::quat>());

    // Moving the transform by code still moves a frozen axis.
    rb->transform()->set_position({0, 3, 0});
    frame();
    EXPECT_FLOAT_EQ(rb->transform()->position().y, 3.0f);
}

TEST_F(PhysicsBodyTest, RotationSetByCodeSurvivesTheStepAndSpinFollowsTheEngineAxes) {
    auto* rb = make_ball({0, 0, 0});
    const glm::quat q = eng::Transform::euler_to_quat({30, 45, 10});
    rb->transform()->set_rotation(q);
    frame();
    const glm::quat after = rb->transform()->rotation();
    // q and -q are the same rotation, so the size of the dot product is compared with 1 instead of
    // the four components.
    EXPECT_NEAR(std::abs(glm::dot(after, q)), 1.0f, 1e-6f);

    // A positive yaw rate turns +z towards +x, as positive yaw angles do.
    rb->transform()->set_rotation(glm::identity<glm::quat>());
    // Any angular drag would slow the spin and leave the turn short of 45 degrees.
    rb->set_angular_drag(0.0f);
    rb->set_angular_velocity({0, glm::radians(90.0f), 0});
    frames(25);  // half a second: 45 degrees
    EXPECT_NEAR(rb->transform()->euler_angles().y, 45.0f, 0.05f);
    // The sine of 45 degrees is 0.707; a turn the other way would give -0.707.
    EXPECT_GT(rb->transform()->forward().x, 0.7f);
}

TEST_F(PhysicsBodyTest, TransformMovedByCodeTeleportsKeepingVelocity) {
    auto* rb = make_ball({0, 50, 0}, true);
    frames(10);
    const float vy = rb->velocity().y;
    rb->transform()->set_position({7, 20, -3});  // between steps, as a script does
    frame();
    const glm::vec3 p = rb->transform()->position();
    EXPECT_FLOAT_EQ(p.x, 7.0f);
    // The step starts from the new place with the old velocity plus one step of gravity: vy is
    // about -1.962, so y = 20 - 2.158 * 0.02 = 19.957. Treating the jump as motion would spoil the
    // velocity check below.
    EXPECT_NEAR(p.y, 20.0f + (vy - 9.81f * DT) * DT, TOL);
    EXPECT_NEAR(rb->velocity().y, vy - 9.81f * DT, TOL);

    // A parent moved by code carries its child body along.
    auto* parent = make_object("parent", {0, 0, 0});
    // The parent still stands at the origin, so the body's z of -3 is the same in local and world
    // terms; moving the parent to 100 then gives 97.
    rb->transform()->set_parent(parent->transform());
    rb->set_use_gravity(false);
    rb->set_velocity({0, 0, 0});
    parent->transform()->set_position({0, 0, 100});
    frame();
    EXPECT_NEAR(rb->transform()->position().z, 97.0f, TOL);
}

TEST_F(PhysicsBodyTest, BodyDroppedOnAStaticBoxComesToRest) {
    make_box({0, -0.5f, 0}, {20, 1, 20});
    auto* rb = make_ball({0, 3, 0}, true);
    // The ball's centre falls 2.5 units to the floor's top at y = 0 plus the radius. That takes
    // about 0.7 seconds, which leaves over two of the three seconds to settle.
    frames(150);
    EXPECT_LT(std::abs(rb->velocity().y), 0.05f);
    EXPECT_NEAR(rb->transform()->position().y, 0.5f, 0.05f);
}

// The collider of a child object belongs to the body, offset included.
TEST_F(PhysicsBodyTest, ChildCollidersAreCompoundPartsOfTheBody) {
    make_box({0, -0.5f, 0}, {20, 1, 20});
    auto* root = make_object("root", {0, 3, 0});
    auto* rb = root->add_component<eng::Rigidbody>();
    // With rotation frozen the root cannot tip, so its height alone tells where the foot's box is.
    rb->set_constraints(eng::kFreezeRotation);
    auto* foot = make_object("foot", {0, 0, 0});
    foot->transform()->set_parent(root->transform(), false);
    foot->transform()->set_local_position({0, -1, 0});
    foot->add_component<eng::BoxCollider>()->set_size({1, 1, 1});
    frames(150);
    // The box reaches from 0.5 to 1.5 below the root, so the root stops 1.5 above the floor.
    EXPECT_NEAR(root->transform()->position().y, 1.5f, 0.05f) << "rests on the child's box";
    EXPECT_EQ(foot->get_component<eng::BoxCollider>()->attached_rigidbody(), rb);

    // Without the body the child's box is static where it stands.
    rb->set_enabled(false);
    frame();
    EXPECT_EQ(foot->get_component<eng::BoxCollider>()->attached_rigidbody(), nullptr);
    EXPECT_TRUE(foot->get_component<eng::BoxCollider>()->in_world());
}

TEST_F(PhysicsBodyTest, DeactivatedBodiesLeaveTheWorldAndComeBackAsTheyWere) {
    auto* rb = make_ball({0, 10, 0}, true);
    frames(5);
    const float y = rb->transform()->position().y;
    const float vy = rb->velocity().y;
    rb->game_object()->set_active(false);
    frames(20);
    EXPECT_FALSE(rb->in_world());
    EXPECT_FLOAT_EQ(rb->transform()->position().y, y);
    rb->game_object()->set_active(true);
    frame();
    // One step of gravity on top of the saved velocity: the twenty hidden steps must leave no
    // trace.
    EXPECT_NEAR(rb->velocity().y, vy - 9.81f * DT, TOL);
}

TEST_F(PhysicsBodyTest, KinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
    make_box({0, -0.5f, 0}, {40, 1, 40});
    auto* pusher = make_object("pusher", {-3, 0.5f, 0});
    pusher->add_component<eng::BoxCollider>();
    auto* kin = pusher->add_component<eng::Rigidbody>();
    kin->set_is_kinematic(true);
    auto* ball = make_ball({0, 0.5f, 0}, true);
    frames(5);
    // The script moves the box 0.05 a frame, 5 units in all, from x = -3 to 2. That is 2.5 units
    // per second, and the ball in its way starts at x = 0.
    for (int i = 0; i < 100; ++i) {
        pusher->transform()->translate({0.05f, 0, 0}, eng::Space::kWorld);
        frame();
    }
    EXPECT_NEAR(pusher->transform()->position().x, 2.0f, TOL) << "kinematic: no fall, no drift";
    EXPECT_NEAR(pusher->transform()->position().y, 0.5f, TOL);
    EXPECT_GT(ball->transform()->position().x, 2.5f) << "pushed ahead of the box";
}

TEST_F(PhysicsBodyTest, InvalidSettingsAreLoggedAndKept) {
    std::vector<std::string> errors;
    eng::Log::set_sink([&](eng::LogLevel level, std::string_view line) {
        if (level == eng::LogLevel::kError) errors.emplace_back(line);
    });
    auto* rb = make_ball({0, 0, 0});
    rb->set_mass(3.0f);
    rb->set_mass(0.0f);
    rb->set_mass(-1.0f);
    rb->set_mass(NAN);
    rb->set_drag(-2.0f);
    rb->add_force({NAN, 0, 0});
    rb->set_velocity({0, INFINITY, 0});
    auto* box = make_box({0, 0, 0}, {1, 2, 3});
    box->set_size({1, -1, 1});
    eng::Log::set_sink({});
    // Three masses (0, -1 and NAN), one drag, one force, one velocity and one box size make seven.
    // The mass of 3 is valid, logs nothing and must survive the three bad ones.
    EXPECT_EQ(errors.size(), 7u);
    EXPECT_FLOAT_EQ(rb->mass(), 3.0f);
    EXPECT_FLOAT_EQ(rb->drag(), 0.0f);
    EXPECT_EQ(box->size(), glm::vec3(1, 2, 3));
    // A NaN let into the body would reach its position during a step, so the finite check needs a
    // frame first.
    frame();
    EXPECT_TRUE(std::isfinite(rb->transform()->position().x));
}
