#pragma once
// A particle effect on an object: points emitted from the object's position
// in a cone around its forward (+Z), moving under a share of gravity, dying
// at the end of their lifetime or on striking a collider. The EffectsSystem
// steps every active, enabled system once a frame in game time, so a time
// scale of 0 freezes them.
//
// A system "plays" from play() until its emission is over and its last
// particle has died; stop() ends the emission but lets the living particles
// run out. When a play ends, the stop action may switch the object off
// (how pooled impact effects free their slot) or destroy it.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/effects/particle.h"
#include "engine/effects/particle_collision_world.h"
#include "engine/scene/component.h"
#include "engine/ui/color.h"

namespace zw {

enum class StopAction { None, Disable, Destroy };

enum class ParticleContact { Kill, Bounce };

struct ParticleBurst {
    float time = 0.0f;  // seconds into each cycle, in [0, duration)
    int count = 0;
};

struct ParticleEmission {
    float rate_over_time = 10.0f;  // particles per second while emitting
    std::vector<ParticleBurst> bursts;
};

struct ParticleCollision {
    bool enabled = false;
    LayerMask collides_with = all_layers;
    ParticleContact on_contact = ParticleContact::Kill;
    float bounciness = 0.5f;  // share of the speed kept by a bounce
    // Trigger volumes are passed through unless this is set: a flame that
    // sets whole bodies burning strikes the volume around each body.
    bool strikes_triggers = false;
};

class ParticleSystem : public Cloneable<ParticleSystem> {
public:
    // Shortest cycle; shorter ones are taken as this, so a loop always moves on.
    static constexpr float shortest_duration = 0.05f;

    float duration = 5.0f;  // seconds of emission per cycle
    bool loop = true;       // start a new cycle when one ends, until stop()
    bool play_on_enable = true;
    StopAction stop_action = StopAction::None;
    ParticleEmission emission;
    float start_speed = 5.0f;     // metres per second
    float start_lifetime = 5.0f;  // seconds
    float cone_angle = 25.0f;     // degrees between forward and the cone's edge
    float gravity_factor = 0.0f;  // share of the effects system's gravity
    int max_particles = 1000;     // emission beyond this many living is dropped
    // How a particle looks: its colour (fading out with age) and its width in metres.
    static constexpr Color default_start_color{1.0f, 0.95f, 0.8f, 0.9f};
    Color start_color = default_start_color;
    float start_size = 0.15f;
    // Each contact calls on_particle_collision(struck object) on every
    // component of this system's object, after the frame's particles moved.
    ParticleCollision collision;

    // Starts a new cycle of emission; does nothing while already emitting or
    // while the system is not active and enabled.
    void play();
    void stop();
    bool is_playing() const { return playback_.emitting || !playback_.particles.empty(); }
    // False from stop() on, while is_playing() may still be true: what a
    // caller wants to know before relighting an effect that was stopped.
    bool is_emitting() const { return playback_.emitting; }
    const std::vector<Particle>& particles() const { return playback_.particles; }
    int particle_count() const { return static_cast<int>(particles().size()); }

    void on_enable() override;
    void on_disable() override;

private:
    friend class EffectsSystem;

    struct StepContext {
        float dt;
        Vector3 gravity;
        ParticleCollisionWorld* collisions;  // null: nothing to strike
    };
    void step(const StepContext& context);

    void move_particles(const StepContext& context, std::vector<Ref<GameObject>>& struck);
    bool collide(Particle& particle, Vector3 next, ParticleCollisionWorld& collisions,
                 std::vector<Ref<GameObject>>& struck) const;
    void advance_emission(float dt);
    void emit_during(float cycle_from, float cycle_to);
    void emit(int count);
    Vector3 random_cone_direction();
    void report_contacts(const std::vector<Ref<GameObject>>& struck);
    void finish_if_done();

    // What a play has done so far. A copy (a clone of a playing effect)
    // starts idle: its own switch-on decides whether it plays.
    struct Playback {
        bool emitting = false;
        bool awaiting_finish = false;  // a play is under way and its stop action is still due
        float cycle_time = 0.0f;
        float rate_credit = 0.0f;  // particles owed to the rate, below one
        std::vector<Particle> particles;

        Playback() = default;
        Playback(const Playback&) {}
        Playback& operator=(const Playback&) = delete;
    };
    Playback playback_;

    // Nothing to step: no emission, no particles, no stop action due.
    bool is_idle() const {
        return !playback_.emitting && !playback_.awaiting_finish && playback_.particles.empty();
    }
    // The effects system's bookkeeping. A copy is signed in by its own
    // switch-on.
    struct Listing {
        bool signed_in = false;
        bool playing = false;  // in the system's list of plays under way
        std::uint64_t order = 0;
        // Where it stood in the walk it left, while that walk goes on.
        std::uint64_t left_in_walk = 0;
        std::uint64_t place_in_walk = 0;

        Listing() = default;
        Listing(const Listing&) {}
        Listing& operator=(const Listing&) = delete;
    };
    Listing listing_;
};

}  // namespace zw
