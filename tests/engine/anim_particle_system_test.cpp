/*
 * Runs particle systems for set numbers of 0.02 s frames and compares the living particles with
 * counts and positions worked out by hand. A shared emitter with a fixed seed and no spread makes
 * the results repeatable, and tests change just the settings they are about. They cover the rate,
 * both ways of stopping, one-shot effects with children, scale, gravity and the particle cap.
 */
#include "engine/render/particle_system.h"

#include <gtest/gtest.h>

#include "engine/time/time.h"
#include "engine_fixture.h"

namespace {

using eng::GameObject;
using eng::ParticleSystem;

class ParticleSystemTest : public test::EngineTest {
protected:
    // A straight-ahead emitter: 10 per second, 1 s lifetime, speed 4 along +z, fixed seed.
    static ParticleSystem::Settings straight() {
        ParticleSystem::Settings s;
        s.emission_rate = 10.0f;
        s.start_lifetime = 1.0f;
        s.start_speed = 4.0f;
        s.cone_angle = 0.0f;
        // The fixed seed counts only with automatic seeding off. Tests that compare two systems
        // particle by particle rely on it.
        s.auto_random_seed = false;
        s.random_seed = 7;
        return s;
    }
    ParticleSystem* make(const char* name, ParticleSystem::Settings s = straight()) {
        auto* ps = GameObject::create(name)->add_component<ParticleSystem>();
        // Settings go in before play so that emission starts with the right rate and seed. The
        // system is already running when make returns.
        ps->set_settings(s);
        ps->play();
        return ps;
    }
};

TEST_F(ParticleSystemTest, EmitsAtItsRateAndParticlesDieAtTheirLifetime) {
    ParticleSystem* ps = make("wake");
    struct Case {
        int frames_after_start;
        int count;
    };
    // 10 per second, each living 1 s: the count climbs to 10 and then holds.
    for (const Case c : {Case{10, 2}, Case{25, 5}, Case{50, 10}, Case{100, 10}, Case{175, 10}}) {
        // Case frames are counted from the start, so just the missing ones are run. This needs the
        // frame count to be 0 when the test begins.
        frames(c.frames_after_start - static_cast<int>(eng::Time::frame_count()));
        // A tolerance of one allows for a birth or death that falls right on the frame, as at 50
        // frames, where the first particles reach 1 s.
        EXPECT_NEAR(ps->particle_count(), c.count, 1) << c.frames_after_start;
    }
    for (const auto& p : ps->particles()) EXPECT_LT(p.age, 1.0f);
}

TEST_F(ParticleSystemTest, StopEmittingLetsParticlesDieAndClearDropsThem) {
    ParticleSystem* ps = make("boost");
    frames(25);
    const int alive = ps->particle_count();
    ps->stop();
    EXPECT_FALSE(ps->is_emitting());
    // Stopping ends emission, but the system counts as playing for as long as particles live.
    EXPECT_TRUE(ps->is_playing());
    // Now at 60 frames, or 1.2 s: particles born in the first 0.2 s are gone, while those born
    // near 0.5 s live until about 1.5 s. Twenty more frames reach 1.6 s, past the last of them.
    frames(35);  // the oldest have lived their second, the youngest not
    EXPECT_GT(ps->particle_count(), 0);
    EXPECT_LT(ps->particle_count(), alive);
    frames(20);
    EXPECT_EQ(ps->particle_count(), 0);
    EXPECT_FALSE(ps->is_playing());

    ps->play();
    frames(25);
    // With this behaviour the particles go at once, with no frame needed in between.
    ps->stop(true, ParticleSystem::StopBehavior::kStopEmittingAndClear);
    EXPECT_EQ(ps->particle_count(), 0);
    EXPECT_FALSE(ps->is_playing());
}

TEST_F(ParticleSystemTest, OneShotEndsAfterItsDurationAndPlayIncludesChildren) {
    ParticleSystem::Settings s = straight();
    s.loop = false;
    s.duration = 0.5f;
    s.start_lifetime = 0.3f;
    ParticleSystem* splash = make("splash", s);
    auto* drops = GameObject::create("drops")->add_component<ParticleSystem>();
    drops->transform()->set_parent(splash->transform());
    // Both are stopped, and 30 frames (0.6 s) outlast the splash's 0.3 s lifetime, so the play
    // below begins from rest. That drops emits afterwards can come only from playing its parent.
    drops->stop();
    splash->stop();
    frames(30);
    splash->play();
    EXPECT_TRUE(drops->is_emitting());
    frames(25);  // 0.5 s
    EXPECT_FALSE(splash->is_emitting());
    // 0.4 s is longer than the 0.3 s lifetime, so particles born at the very end of the duration
    // are gone as well.
    frames(20);
    EXPECT_EQ(splash->particle_count(), 0);
    EXPECT_FALSE(splash->is_playing());
}

TEST_F(ParticleSystemTest, EffectScaleScalesTheWholeEffect) {
    ParticleSystem* small = make("small");
    ParticleSystem* big = make("big");
    big->transform()->set_local_scale(glm::vec3(0.6f));
    frames(20);
    // Both share seed and settings, so their front particles match and differ by the scale alone.
    // The assert also stops the test before front() if the counts differ.
    ASSERT_EQ(small->particle_count(), big->particle_count());
    const auto& a = small->particles().front();
    const auto& b = big->particles().front();
    EXPECT_NEAR(glm::length(big->world_position(b)), 0.6f * glm::length(small->world_position(a)),
                1e-4f);
    EXPECT_NEAR(big->world_size(b), 0.6f, 1e-6f);

    // World-space particles are born with the scale and stay where they were left.
    ParticleSystem::Settings w = straight();
    w.simulation_space = ParticleSystem::SimulationSpace::kWorld;
    ParticleSystem* trail = make("trail", w);
    trail->transform()->set_local_scale(glm::vec3(2.0f));
    frames(1);
    // At 10 per second the first particle is due after 0.1 s. One frame gives none, seven frames
    // (0.14 s) give one, born after the scale was set.
    ASSERT_EQ(trail->particle_count(), 0);
    frames(6);
    ASSERT_GT(trail->particle_count(), 0);
    const glm::vec3 born = trail->world_position(trail->particles().front());
    trail->transform()->set_position({100, 0, 0});
    frames(1);
    const glm::vec3 later = trail->world_position(trail->particles().front());
    // One frame at speed 4 and scale 2 covers 0.16 units. Moving the emitter 100 units sideways
    // must not carry the particle along.
    EXPECT_NEAR(later.z - born.z, 2.0f * 4.0f * 0.02f, 1e-4f);
    EXPECT_NEAR(later.x, born.x, 1e-4f);
}

TEST_F(ParticleSystemTest, GravityPullsParticlesDownAsFreeFall) {
    ParticleSystem::Settings s = straight();
    s.gravity_modifier = 1.0f;
    ParticleSystem* ps = make("spray", s);
    frames(40);
    ASSERT_GT(ps->particle_count(), 0);
    for (const auto& p : ps->particles()) {
        // Fixed 0.02 s steps: y = -g t (t + dt) / 2, the forward speed untouched.
        const float expected = -0.5f * ParticleSystem::GRAVITY * p.age * (p.age + 0.02f);
        EXPECT_NEAR(p.position.y, expected, 1e-3f);
        EXPECT_NEAR(p.velocity.z, 4.0f, 1e-5f);
    }
}

TEST_F(ParticleSystemTest, SameSeedRepeatsWithinTheCap) {
    ParticleSystem::Settings s = straight();
    s.cone_angle = 40.0f;
    // 50 frames at 10 per second would give about 10 particles, so the cap of 6 is really reached.
    s.max_particles = 6;
    ParticleSystem* a = make("a", s);
    ParticleSystem* b = make("b", s);
    frames(50);
    ASSERT_EQ(a->particle_count(), 6);
    ASSERT_EQ(b->particle_count(), 6);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(a->particles()[i].position, b->particles()[i].position);
    // The cone spreads them: not all on the axis.
    EXPECT_NE(a->particles()[0].position.x, a->particles()[1].position.x);
}

}  // namespace
