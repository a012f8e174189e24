/*
 * Copies the box's centre and full size, unscaled, into a plain shape description.
 */
#include "engine/physics/box_collider.h"

namespace zw {

ColliderGeometry BoxCollider::geometry() const {
    ColliderGeometry shape;
    shape.kind = ColliderGeometry::Kind::Box;
    shape.center = center;
    shape.size = size;
    return shape;
}

}  // namespace zw
