#pragma once
// Steps every active, enabled particle system once a frame, after the
// components' frame step and routines, in game time. Particle systems sign
// themselves in while they are active and enabled, so the system must be in
// the world before they switch on. Without a collision world particles pass
// through everything.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/effects/particle_collision_world.h"
#include "engine/effects/particle_system.h"
#include "engine/scene/ref.h"
#include "engine/scene/world_system.h"

namespace zw {

class PhysicsSystem;

class EffectsSystem final : public WorldSystem {
public:
    EffectsSystem() = default;
    // Particles collide with the colliders of `physics`, the same world's.
    explicit EffectsSystem(PhysicsSystem& physics);
    explicit EffectsSystem(std::unique_ptr<ParticleCollisionWorld> collisions) : collisions_(std::move(collisions)) {}

    // Pulls particles with a gravity_factor; metres per second squared.
    Vector3 gravity{0.0f, -9.81f, 0.0f};

    void set_collision_world(std::unique_ptr<ParticleCollisionWorld> collisions) { collisions_ = std::move(collisions); }
    // The systems with a play under way, in the order they switched on: the
    // only ones with particles to draw.
    std::vector<Ref<ParticleSystem>> particle_systems() const;

    void frame_update(float dt) override;

    // Called by ParticleSystem as it switches on and off, and as a play starts.
    void add(ParticleSystem& system);
    void remove(ParticleSystem& system);
    void wake(ParticleSystem& system);

private:
    // Every zombie carries effects that stand idle nearly all the time, and
    // stepping an idle one does nothing; only those with a play under way
    // are walked, in the order of their switch-on. A system leaves at its
    // switch-off, which also comes before its destruction, so the entries
    // need no handle.
    struct Playing {
        std::uint64_t order;
        ParticleSystem* system;
    };
    void settle_playing();

    std::unique_ptr<ParticleCollisionWorld> collisions_;
    std::vector<Playing> playing_;  // by order
    std::uint64_t next_order_ = 0;
    std::uint64_t walked_before_ = 0;  // the first order switched on during the walk
    std::uint64_t walks_ = 0;
    bool stepping_ = false;
    std::size_t step_at_ = 0;
};

}  // namespace zw
