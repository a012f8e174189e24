#pragma once
// Particles against the world's colliders: each step is a line cast through
// the physics system, solid colliders only unless the effect asks to strike
// trigger volumes too. The struck object is the collider's own, not its body's, so a
// flame reaches the object that carries the collider it touched.
#include "engine/effects/particle_collision_world.h"

namespace zw {

class PhysicsSystem;

class PhysicsParticleCollisions final : public ParticleCollisionWorld {
public:
    explicit PhysicsParticleCollisions(PhysicsSystem& physics) : physics_(physics) {}

    std::optional<ParticleHit> segment(Vector3 from, Vector3 to, LayerMask mask, bool triggers) override;

private:
    PhysicsSystem& physics_;
};

}  // namespace zw
