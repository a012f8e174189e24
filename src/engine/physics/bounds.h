#pragma once
// An axis-aligned box in world space, kept as its centre and half sizes.
#include "engine/math/vector3.h"

namespace zw {

struct Bounds {
    Vector3 center;
    Vector3 extents;  // half the size along each axis

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    bool contains(Vector3 point) const {
        const Vector3 low = min();
        const Vector3 high = max();
        return point.x >= low.x && point.x <= high.x && point.y >= low.y && point.y <= high.y &&
               point.z >= low.z && point.z <= high.z;
    }
};

}  // namespace zw
