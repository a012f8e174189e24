#pragma once
// One simulated point of a particle system, in world space.
#include "engine/math/vector3.h"

namespace zw {

struct Particle {
    Vector3 position;
    Vector3 velocity;
    float age = 0.0f;       // seconds of game time since it was emitted
    float lifetime = 0.0f;  // it dies once its age reaches this
};

}  // namespace zw
