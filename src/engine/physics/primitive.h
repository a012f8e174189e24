#pragma once
// The three solid shapes in their own space (centred on the origin, capsules
// along one axis), with the exact ray and ball tests the queries use. Bullet
// only sorts candidates for these; the answers come from here, so distances
// and normals are exact and a ray costs a few dozen operations per shape.
#include <optional>

#include "engine/math/vector3.h"
#include "engine/physics/collider_geometry.h"

namespace zw::detail {

struct Primitive {
    ColliderGeometry::Kind kind = ColliderGeometry::Kind::Box;
    Vector3 half_extents;     // box
    float radius = 0.0f;      // sphere, capsule
    float half_segment = 0.0f;  // capsule: half the length between the cap centres
    int axis = 1;             // capsule

    // Radius of a ball around the origin that holds the whole shape.
    float bounding_radius() const;
};

// The collider's shape once its object's scale (absolute, per axis) is applied.
Primitive scaled_primitive(const ColliderGeometry& geometry, Vector3 scale);

struct PrimitiveHit {
    float distance;
    Vector3 normal;  // unit length, in the shape's space
};

// `direction` is unit length. A ray that starts inside the shape does not hit it.
std::optional<PrimitiveHit> ray_primitive(const Primitive& shape, Vector3 origin, Vector3 direction,
                                          float max_distance);
// Whether a ball (in the shape's space) touches or overlaps the shape.
bool ball_touches_primitive(const Primitive& shape, Vector3 centre, float radius);

}  // namespace zw::detail
