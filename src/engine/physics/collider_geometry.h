#pragma once
// The shape a collider describes in its own object's space, before the
// object's scale: what the physics system builds its shapes from, and what it
// compares to notice a collider whose fields were changed.
#include "engine/math/vector3.h"

namespace zw {

struct ColliderGeometry {
    enum class Kind { Box, Sphere, Capsule };

    Kind kind = Kind::Box;
    Vector3 center;         // local offset
    Vector3 size;           // box: full size
    float radius = 0.0f;    // sphere and capsule
    float height = 0.0f;    // capsule: end to end, caps included
    int direction = 1;      // capsule: 0 along x, 1 along y, 2 along z

    bool operator==(const ColliderGeometry&) const = default;
};

}  // namespace zw
