#pragma once
// What particles collide against: one question, whether a particle's step
// from `from` to `to` meets a collider on the given layers, and where.
// The physics adapter answers it in the game; tests answer it with a fake.
#include <optional>

#include "engine/math/vector3.h"
#include "engine/physics/layers.h"

namespace zw {

class GameObject;

struct ParticleHit {
    Vector3 point;
    Vector3 normal;                // unit length, facing the particle
    GameObject* object = nullptr;  // the object whose collider was struck
};

class ParticleCollisionWorld {
public:
    virtual ~ParticleCollisionWorld() = default;
    // The first contact along the segment, if any; trigger volumes count
    // only when `triggers` is set.
    virtual std::optional<ParticleHit> segment(Vector3 from, Vector3 to, LayerMask mask, bool triggers) = 0;
};

}  // namespace zw
