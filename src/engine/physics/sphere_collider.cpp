/*
 * Hands the sphere's centre and radius over as its geometry, without scaling them.
 */
#include "engine/physics/sphere_collider.h"

namespace zw {

ColliderGeometry SphereCollider::geometry() const {
    ColliderGeometry shape;
    shape.kind = ColliderGeometry::Kind::Sphere;
    shape.center = center;
    shape.radius = radius;
    return shape;
}

}  // namespace zw
