// A particle effect's state and its CPU simulation: emission over time within a duration
// (looping or not), particles with position, velocity, age, size and colour, pulled by gravity.
// It steps in the late-update stage so emitters moved by updates emit where they now are. The
// whole effect scales with its transform (sizes, speeds and offsets), as effect templates are
// resized by scaling their root. Drawing reads particles() and the world helpers.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/platform/random.h"
#include "engine/scene/component_of.h"

namespace eng {

template <class T>
class FieldList;

class ParticleSystem : public ComponentOf<ParticleSystem> {
public:
    static constexpr float GRAVITY = 9.81f;  // world units per second squared, down -y

    enum class SimulationSpace { kLocal, kWorld };
    enum class StopBehavior { kStopEmitting, kStopEmittingAndClear };
    // kCone emits along +z within cone_angle; kSphere in every direction.
    enum class Shape { kCone, kSphere };

    struct Particle {
        glm::vec3 position{0.0f};  // local space: the system's own (unscaled) frame
        glm::vec3 velocity{0.0f};  // per second, in the same space
        float age = 0.0f;          // seconds
        float lifetime = 1.0f;     // seconds
        float size = 1.0f;         // in the same space
        glm::vec4 color{1.0f};
    };

    struct Settings {
        float duration = 5.0f;  // seconds of emission per cycle
        bool loop = true;
        bool play_on_awake = true;
        float start_lifetime = 5.0f;  // seconds
        float start_speed = 5.0f;     // units per second
        float start_size = 1.0f;      // units
        glm::vec4 start_color{1.0f};
        float gravity_modifier = 0.0f;  // multiples of GRAVITY
        float emission_rate = 10.0f;    // particles per second
        int max_particles = 1000;
        SimulationSpace simulation_space = SimulationSpace::kLocal;
        Shape shape = Shape::kCone;
        float cone_angle = 25.0f;  // degrees from +z
        bool use_unscaled_time = false;
        bool auto_random_seed = true;  // a new seed from the game's generator on every play
        uint64_t random_seed = 0;      // used when auto_random_seed is off
    };

    const Settings& settings() const { return settings_; }
    // Values out of range are corrected (logged): negative times and rates become 0.
    void set_settings(const Settings& s);

    // Starts emitting from the cycle start unless already playing; with_children plays every
    // particle system below this object too.
    void play(bool with_children = true);
    void stop(bool with_children = true, StopBehavior behavior = StopBehavior::kStopEmitting);
    void clear(bool with_children = true);
    // Adds count particles now (bursts), within max_particles.
    void emit(int count);

    // Emitting, or emission ended but particles still alive.
    bool is_playing() const { return playing_; }
    bool is_emitting() const { return emitting_; }
    int particle_count() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Seconds into the current cycle.
    float time() const { return cycle_time_; }

    // For drawing: a particle's world position and size, through the transform's scale.
    glm::vec3 world_position(const Particle& p) const;
    float world_size(const Particle& p) const;

    // Moves the simulation on by dt seconds: what late_update does with the frame's delta.
    void simulate(float dt);

    // Document values skip set_settings: they are corrected (logged) here.
    void awake() override;
    void on_enable() override;
    void on_disable() override;
    void late_update() override;

    // The Settings fields under their own names ("duration", "loop", ...).
    static void describe(FieldList<ParticleSystem>& f);

private:
    void spawn_one();
    float uniform_scale() const;
    glm::vec3 emit_direction();

    Settings settings_;
    std::vector<Particle> particles_;
    Random random_;
    bool playing_ = false;
    bool emitting_ = false;
    float cycle_time_ = 0.0f;
    double emit_debt_ = 0.0;  // fractional particles owed by the rate
};

}  // namespace eng
