/*
 * Hands the capsule's fields over unscaled as a plain shape description.
 */
#include "engine/physics/capsule_collider.h"

namespace zw {

ColliderGeometry CapsuleCollider::geometry() const {
    ColliderGeometry shape;
    shape.kind = ColliderGeometry::Kind::Capsule;
    shape.center = center;
    shape.radius = radius;
    shape.height = height;
    const int axis = direction;
    // An axis outside 0 to 2 falls back to 1, the y axis.
    shape.direction = axis < 0 || axis > 2 ? 1 : axis;
    return shape;
}

}  // namespace zw
