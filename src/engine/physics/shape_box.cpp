#include "engine/physics/shape_box.h"

#include <cassert>

namespace zw::detail {

// Each case keeps what that shape's getAabb adds to the placed centre,
// worked out as it does (the margin added to a box's half extents, a
// capsule's radius along its axis added to its half height).
ShapeBox ShapeBox::of(const btCollisionShape& shape) {
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            const auto& box = static_cast<const btBoxShape&>(shape);
            const btScalar margin = box.getMargin();
            return make(btVector3(0, 0, 0), box.getHalfExtentsWithoutMargin() + btVector3(margin, margin, margin),
                        Form::Turning);
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            const btScalar radius = capsule.getRadius();
            btVector3 half_extents(radius, radius, radius);
            half_extents[capsule.getUpAxis()] = radius + capsule.getHalfHeight();
            return make(btVector3(0, 0, 0), half_extents, Form::Turning);
        }
        case SPHERE_SHAPE_PROXYTYPE: {
            const btScalar margin = shape.getMargin();
            return make(btVector3(0, 0, 0), btVector3(margin, margin, margin), Form::Round);
        }
        default:
            assert(false && "a shape the physics system does not build");
            return {};
    }
}

ShapeBox ShapeBox::of(const CompoundShape& compound) {
    btVector3 half_extents(0, 0, 0);
    btVector3 offset(0, 0, 0);
    // With no children Bullet's own box would be upside down; it gives the origin.
    if (compound.getNumChildShapes() > 0) {
        half_extents = btScalar(0.5) * (compound.local_high() - compound.local_low());
        offset = btScalar(0.5) * (compound.local_high() + compound.local_low());
    }
    const btScalar margin = compound.getMargin();
    half_extents += btVector3(margin, margin, margin);
    return make(offset, half_extents, Form::Offset);
}

}  // namespace zw::detail
