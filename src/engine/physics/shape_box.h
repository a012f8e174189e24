#pragma once
// A body's shape as its box in the body's own space, kept in the body's
// record. Bringing in thousands of moved bodies a frame, asking each shape
// for its world box cost two cache misses a body (the object's shape
// pointer, then the shape and its table of virtual functions); from this the
// box is worked out with the transform just set, by the same arithmetic
// Bullet's getAabb uses for the shape, so the two agree to the bit.
#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <btBulletCollisionCommon.h>

#include <cstdint>

#include "engine/math/vector3.h"

namespace zw::detail {

// Bullet's compound, with the box of its children in its own space
// readable: the kept box is taken from it whenever a child moves.
class CompoundShape final : public btCompoundShape {
public:
    using btCompoundShape::btCompoundShape;
    const btVector3& local_low() const { return m_localAabbMin; }
    const btVector3& local_high() const { return m_localAabbMax; }
};

struct ShapeBox {
    // How the box turns with the body: a box or capsule about the body's
    // origin, a sphere not at all, a compound's about its own centre.
    enum class Form : std::uint8_t { Turning, Round, Offset };

    // Only the shapes the physics system builds: boxes, spheres, capsules.
    static ShapeBox of(const btCollisionShape& shape);
    static ShapeBox of(const CompoundShape& compound);

    static ShapeBox make(const btVector3& offset, const btVector3& half_extents, Form form) {
        return {Vector3{offset.x(), offset.y(), offset.z()},
                Vector3{half_extents.x(), half_extents.y(), half_extents.z()}, form};
    }

    btDbvtVolume in_world(const btTransform& placed) const {
        const btVector3 half(half_extents.x, half_extents.y, half_extents.z);
        const btVector3 center =
            form == Form::Offset ? placed(btVector3(offset.x, offset.y, offset.z)) : placed.getOrigin();
        if (form == Form::Round) return btDbvtVolume::FromMM(center - half, center + half);
        const btMatrix3x3 turned = placed.getBasis().absolute();
        const btVector3 extent = half.dot3(turned[0], turned[1], turned[2]);
        return btDbvtVolume::FromMM(center - extent, center + extent);
    }

    // Plain floats rather than Bullet's padded vectors: the box shares a
    // cache line with the body's fat AABB.
    Vector3 offset;        // the compound's centre
    Vector3 half_extents;  // margin included
    Form form = Form::Round;
};

}  // namespace zw::detail
