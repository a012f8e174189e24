/*
 * Builds a camera's view as six inward-facing planes and tests points and boxes against them.
 * perspective fills the planes and, from their normals, the reach axes that intersects relies on,
 * so the two arrays must change together. Both tests stop at the first plane that rules the shape
 * out.
 */
#include "engine/visibility/frustum.h"

#include <cmath>

#include "engine/math/mathf.h"

namespace zw {

Plane Plane::through(Vector3 point, Vector3 inward_normal) {
    const Vector3 normal = inward_normal.normalized();
    // Chosen so that signed_distance is 0 at `point`: a normal of (0, 0, 1) through (0, 0, 5)
    // gives -5, and a point at z = 7 then measures 2.
    return {normal, -Vector3::dot(normal, point)};
}

Frustum Frustum::perspective(Vector3 position, Quaternion rotation, float vertical_fov_degrees, float aspect,
                             float near_clip, float far_clip) {
    const float half_vertical = 0.5f * vertical_fov_degrees * deg_to_rad;
    // The aspect scales the tangent, not the angle: 60 degrees vertical at 16:9 gives about 45.7
    // degrees to each side, where scaling the angle would give 53.3.
    const float half_horizontal = std::atan(std::tan(half_vertical) * aspect);
    const float cv = std::cos(half_vertical), sv = std::sin(half_vertical);
    const float ch = std::cos(half_horizontal), sh = std::sin(half_horizontal);
    const Vector3 forward = rotation * Vector3::forward();

    // Each side plane holds the eye; its inward normal, in the camera's own
    // space, is the edge direction of the view turned a quarter inwards.
    Frustum frustum;
    frustum.planes_[Left] = Plane::through(position, rotation * Vector3{ch, 0, sh});
    frustum.planes_[Right] = Plane::through(position, rotation * Vector3{-ch, 0, sh});
    frustum.planes_[Bottom] = Plane::through(position, rotation * Vector3{0, cv, sv});
    frustum.planes_[Top] = Plane::through(position, rotation * Vector3{0, -cv, sv});
    frustum.planes_[Near] = Plane::through(position + forward * near_clip, forward);
    frustum.planes_[Far] = Plane::through(position + forward * far_clip, -forward);
    for (std::size_t i = 0; i < frustum.planes_.size(); ++i) {
        const Vector3 n = frustum.planes_[i].normal;
        frustum.reach_axes_[i] = {std::fabs(n.x), std::fabs(n.y), std::fabs(n.z)};
    }
    return frustum;
}

bool Frustum::contains(Vector3 point) const {
    for (const Plane& plane : planes_) {
        if (plane.signed_distance(point) < 0.0f) return false;
    }
    return true;
}

bool Frustum::intersects(const Bounds& box) const {
    for (std::size_t i = 0; i < planes_.size(); ++i) {
        // How far the box reaches towards the inside of this plane.
        const Vector3 a = reach_axes_[i];
        const float reach = a.x * box.extents.x + a.y * box.extents.y + a.z * box.extents.z;
        // The centre may lie up to `reach` behind the plane: with a reach of 0.5, a centre at -0.4
        // stays in and one at -0.6 is out.
        if (planes_[i].signed_distance(box.center) + reach < 0.0f) return false;
    }
    return true;
}

}  // namespace zw
