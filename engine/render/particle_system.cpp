/*
 * Runs a particle effect on the CPU. late_update() hands the frame's delta to simulate(), which
 * ages and moves the living particles, drops the expired ones and then spawns what the emission
 * rate owes. play() opens an emission cycle, while stop() ends emission and by default lets the
 * remaining particles live out their time. emitting_ says that new particles are due, and playing_
 * that there is still something to step. awake() passes the settings through set_settings(), whose
 * corrections the simulation relies on.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/platform/log.h"
#include "engine/resources/field_list.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/time/time.h"

namespace eng {
namespace {

// NaN fails the comparison and infinity the finite test, so both end as 0 like negative values; 0
// itself passes without a log line.
float non_negative(float v, const char* field, const std::string& owner) {
    if (v >= 0.0f && std::isfinite(v)) return v;
    Log::error("ParticleSystem on {0}: {1} {2} is not a positive value; 0 used", owner, field, v);
    return 0.0f;
}

}  // namespace

void ParticleSystem::set_settings(const Settings& s) {
    const std::string owner = game_object() ? game_object()->name() : std::string("?");
    // awake() passes settings_ itself, so s may be the very member written here. That works
    // because each field is read before its corrected value is stored.
    settings_ = s;
    settings_.duration = non_negative(s.duration, "duration", owner);
    settings_.start_lifetime = non_negative(s.start_lifetime, "start lifetime", owner);
    settings_.start_size = non_negative(s.start_size, "start size", owner);
    settings_.emission_rate = non_negative(s.emission_rate, "emission rate", owner);
    if (!std::isfinite(s.start_speed)) settings_.start_speed = 0.0f;
    if (!std::isfinite(s.gravity_modifier)) settings_.gravity_modifier = 0.0f;
    settings_.max_particles = std::max(0, s.max_particles);
    // Tested after the corrections above, so a negative or infinite duration is caught as well. A
    // loop of length 0 would make simulate() take fmod by zero and turn cycle_time_ into NaN.
    if (settings_.loop && settings_.duration <= 0.0f) {
        Log::error("ParticleSystem on {0}: a looping system needs a duration; played once", owner);
        settings_.loop = false;
    }
    // A fixed seed takes effect now, also for a system already started by play on awake.
    if (!settings_.auto_random_seed) random_.reseed(settings_.random_seed);
    // New particles are added at the back, so shrinking drops the youngest.
    if (static_cast<int>(particles_.size()) > settings_.max_particles) {
        particles_.resize(static_cast<size_t>(settings_.max_particles));
    }
}

void ParticleSystem::play(bool with_children) {
    // The list covers the systems below, so each is called with false and does not walk its own
    // children again. This comes before the early return, so children start even when this system
    // is already emitting.
    if (with_children && game_object()) {
        for (ParticleSystem* ps : game_object()->get_components_in_children<ParticleSystem>(true)) {
            if (ps != this) ps->play(false);
        }
    }
    if (emitting_) return;
    if (settings_.auto_random_seed) {
        // A fixed seed restarts its sequence only from rest; if particles of an earlier run are
        // still alive, the sequence carries on.
        random_.reseed(Random::game().next_u64());
    } else if (!playing_) {
        random_.reseed(settings_.random_seed);
    }
    playing_ = true;
    emitting_ = true;
    cycle_time_ = 0.0f;
    emit_debt_ = 0.0;
}

void ParticleSystem::stop(bool with_children, StopBehavior behavior) {
    if (with_children && game_object()) {
        for (ParticleSystem* ps : game_object()->get_components_in_children<ParticleSystem>(true)) {
            if (ps != this) ps->stop(false, behavior);
        }
    }
    emitting_ = false;
    if (behavior == StopBehavior::kStopEmittingAndClear) particles_.clear();
    // Particles left alive keep simulate() running; it clears playing_ once the last one has
    // expired.
    playing_ = !particles_.empty();
}

void ParticleSystem::clear(bool with_children) {
    if (with_children && game_object()) {
        for (ParticleSystem* ps : game_object()->get_components_in_children<ParticleSystem>(true)) {
            if (ps != this) ps->clear(false);
        }
    }
    particles_.clear();
    // Clearing does not end emission: a system that is emitting goes on and fills up again.
    playing_ = emitting_;
}

void ParticleSystem::emit(int count) {
    for (int i = 0; i < count; ++i) spawn_one();
    // A burst works without play(): playing_ lets simulate() move the particles while emitting_
    // stays as it was.
    if (!particles_.empty()) playing_ = true;
}

float ParticleSystem::uniform_scale() const {
    const glm::vec3 s = transform() ? transform()->lossy_scale() : glm::vec3(1.0f);
    // The largest axis counts, without its sign: a scale of (1, -3, 2) gives 3.
    return std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
}

glm::vec3 ParticleSystem::emit_direction() {
    // Uniform over the sphere, or over the cap of the cone around +z.
    const float max_angle =
        settings_.shape == Shape::kSphere ? 180.0f : std::clamp(settings_.cone_angle, 0.0f, 180.0f);
    const float cos_min = std::cos(glm::radians(max_angle));
    // Equal steps in z cover equal areas of a sphere, so an even z gives even directions. A cone
    // of 25 degrees draws z from about 0.906 to 1, the full sphere from -1 to 1.
    const float z = random_.range(cos_min, 1.0f);
    const float phi = random_.range(0.0f, glm::two_pi<float>());
    // Rounding could push 1 - z * z just below zero, and the root would then be NaN.
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(phi), r * std::sin(phi), z};
}

void ParticleSystem::spawn_one() {
    // At the limit the particle is dropped, not postponed, and no random numbers are used up.
    if (static_cast<int>(particles_.size()) >= settings_.max_particles) return;
    Particle p;
    p.lifetime = settings_.start_lifetime;
    p.size = settings_.start_size;
    p.color = settings_.start_color;
    const glm::vec3 dir = emit_direction();
    p.velocity = dir * settings_.start_speed;
    // Local particles skip this, because world_position() and world_size() apply the transform
    // when they are read; doing both would scale them twice.
    if (settings_.simulation_space == SimulationSpace::kWorld && transform()) {
        // World particles keep the scale and pose they were born with.
        const float s = uniform_scale();
        p.position = transform()->position();
        p.velocity = transform()->rotation() * p.velocity * s;
        p.size *= s;
    }
    if (p.lifetime <= 0.0f) return;
    particles_.push_back(p);
}

void ParticleSystem::simulate(float dt) {
    // Written as a negated comparison so that a NaN dt is turned away along with zero and negative
    // ones.
    if (!playing_ || !(dt > 0.0f)) return;
    // Age and move what exists first, so a particle born this step starts at its emitter.
    glm::vec3 gravity{0.0f, -GRAVITY * settings_.gravity_modifier, 0.0f};
    if (settings_.simulation_space == SimulationSpace::kLocal && transform()) {
        // Local positions are rotated by the transform later, so gravity is turned the opposite
        // way first and still pulls down in the world.
        gravity = glm::inverse(transform()->rotation()) * gravity;
    }
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (emitting_) {
        float step = dt;
        // The last step of a single run counts only the time left: with duration 1, cycle time
        // 0.95 and dt 0.1, just 0.05 seconds emit.
        if (!settings_.loop) step = std::min(dt, std::max(0.0f, settings_.duration - cycle_time_));
        emit_debt_ += static_cast<double>(settings_.emission_rate) * step;
        // Whole particles are spawned and the fraction is carried over: at rate 10 and dt 0.25 the
        // debt is 2.5, so 2 spawn and 0.5 stays, and the next step spawns 3.
        const int due = static_cast<int>(emit_debt_);
        emit_debt_ -= due;
        for (int i = 0; i < due; ++i) spawn_one();
        cycle_time_ += dt;
        if (cycle_time_ >= settings_.duration) {
            if (settings_.loop) {
                // The overshoot is kept so cycles do not drift, even when one step spans several
                // of them: 5.5 with duration 5 goes on at 0.5.
                cycle_time_ = std::fmod(cycle_time_, settings_.duration);
            } else {
                cycle_time_ = settings_.duration;
                emitting_ = false;
            }
        }
    }
    playing_ = emitting_ || !particles_.empty();
}

glm::vec3 ParticleSystem::world_position(const Particle& p) const {
    // Local particles follow the transform as it moves, whereas world ones already hold their
    // final position.
    if (settings_.simulation_space == SimulationSpace::kWorld || !transform()) return p.position;
    return transform()->transform_point(p.position);
}

float ParticleSystem::world_size(const Particle& p) const {
    if (settings_.simulation_space == SimulationSpace::kWorld) return p.size;
    return p.size * uniform_scale();
}

void ParticleSystem::describe(FieldList<ParticleSystem>& f) {
    using S = Settings;
    // Each entry pairs this member pointer with one into Settings, so the nested fields are listed
    // directly under the system.
    constexpr auto settings = &ParticleSystem::settings_;
    f.add("duration", settings, &S::duration)
        .add("loop", settings, &S::loop)
        .add("play_on_awake", settings, &S::play_on_awake)
        .add("start_lifetime", settings, &S::start_lifetime)
        .add("start_speed", settings, &S::start_speed)
        .add("start_size", settings, &S::start_size)
        .add("start_color", settings, &S::start_color)
        .add("gravity_modifier", settings, &S::gravity_modifier)
        .add("emission_rate", settings, &S::emission_rate)
        .add("max_particles", settings, &S::max_particles)
        .add("simulation_space", settings, &S::simulation_space)
        .add("shape", settings, &S::shape)
        .add("cone_angle", settings, &S::cone_angle)
        .add("use_unscaled_time", settings, &S::use_unscaled_time)
        .add("auto_random_seed", settings, &S::auto_random_seed)
        .add("random_seed", settings, &S::random_seed);
}

void ParticleSystem::awake() {
    set_settings(settings_);
}

void ParticleSystem::on_enable() {
    // Only this system starts; playing the children as well would start those whose own
    // play_on_awake is off.
    if (settings_.play_on_awake) play(false);
}

void ParticleSystem::on_disable() {
    // A hidden effect starts over when shown again.
    emitting_ = false;
    // With both flags down, the next play() starts a new cycle and restarts a fixed seed's
    // sequence.
    playing_ = false;
    particles_.clear();
}

void ParticleSystem::late_update() {
    simulate(settings_.use_unscaled_time ? Time::unscaled_delta_time() : Time::delta_time());
}

}  // namespace eng
