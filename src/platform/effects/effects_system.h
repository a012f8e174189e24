#pragma once
// Steps every active, enabled particle system once a frame, after the
// components' frame step and routines, in game time. Particle systems sign
// themselves in while they are active and enabled, so the system must be in
// the world before they switch on. Without a collision world particles pass
// through everything.
#include <memory>
#include <vector>

#include "platform/effects/particle_collision_world.h"
#include "platform/effects/particle_system.h"
#include "platform/scene/ref.h"
#include "platform/scene/signed_in_list.h"
#include "platform/scene/world_system.h"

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
    // The share of their particles that decorative effects emit (0 to 1),
    // lowered by the graphics levels; an effect whose particles collide
    // takes part in the game and always emits in full.
    float emission_share = 1.0f;

    void set_collision_world(std::unique_ptr<ParticleCollisionWorld> collisions) { collisions_ = std::move(collisions); }
    // Signed-in systems in the order they switched on, for drawing; entries
    // read empty once destroyed.
    const std::vector<Ref<ParticleSystem>>& particle_systems() const { return systems_.entries(); }

    void frame_update(float dt) override;

    // Called by ParticleSystem as it switches on and off.
    void add(ParticleSystem& system) { systems_.add(system); }
    void remove(ParticleSystem& system) { systems_.remove(system); }

private:
    std::unique_ptr<ParticleCollisionWorld> collisions_;
    SignedInList<ParticleSystem> systems_;
};

}  // namespace zw
