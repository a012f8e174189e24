#pragma once
// The volume a perspective camera sees, as six planes facing inwards.
#include <array>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/physics/bounds.h"

namespace zw {

struct Plane {
    Vector3 normal;  // unit length, pointing to the inside
    float distance = 0.0f;

    static Plane through(Vector3 point, Vector3 inward_normal);
    // Positive inside, negative outside, in metres.
    float signed_distance(Vector3 point) const { return Vector3::dot(normal, point) + distance; }
};

class Frustum {
public:
    enum Side { Left, Right, Bottom, Top, Near, Far };

    // An eye at `position` looking along rotation's forward (+Z), with a
    // vertical field of view in degrees and width / height `aspect`.
    static Frustum perspective(Vector3 position, Quaternion rotation, float vertical_fov_degrees, float aspect,
                               float near_clip, float far_clip);

    const std::array<Plane, 6>& planes() const { return planes_; }
    const Plane& plane(Side side) const { return planes_[side]; }

    // Points on a plane count as inside.
    bool contains(Vector3 point) const;
    // True when the box may reach inside: a box wholly behind any one plane is
    // out. Boxes just past a corner, outside two planes at once but behind
    // neither fully, still count as in; for culling that errs the safe way.
    bool intersects(const Bounds& box) const;

private:
    std::array<Plane, 6> planes_{};
    // Each plane's normal with its signs dropped, which is what a box's reach
    // towards the plane is measured with: worked out once per view rather
    // than for every box tested.
    std::array<Vector3, 6> reach_axes_{};
};

}  // namespace zw
