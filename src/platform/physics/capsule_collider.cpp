/*
 * Copies the capsule's fields into a ColliderGeometry, where a direction outside 0 to 2, such as
 * 3, becomes 1.
 */
#include "platform/physics/capsule_collider.h"

namespace zw {

ColliderGeometry CapsuleCollider::geometry() const {
    ColliderGeometry shape;
    shape.kind = ColliderGeometry::Kind::Capsule;
    shape.center = center;
    shape.radius = radius;
    shape.height = height;
    shape.direction = direction < 0 || direction > 2 ? 1 : direction;
    return shape;
}

}  // namespace zw
