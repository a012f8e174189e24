#include "engine/visibility/world_box.h"

#include <cmath>

#include "engine/scene/transform.h"

namespace zw {

// The rotation as a matrix, whose columns are where the local axes end up:
// a box's reach along a world axis is the sum, over its three half-axes, of
// each one's share of that axis, so the matrix answers both the centre and
// the reach with one set of products.
Bounds world_box(const Transform& placement, Vector3 local_center, Vector3 local_size) {
    const Quaternion q = placement.rotation();
    const Vector3 scale = placement.lossy_scale();
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    const Vector3 x_axis{1.0f - 2.0f * (yy + zz), 2.0f * (xy + wz), 2.0f * (xz - wy)};
    const Vector3 y_axis{2.0f * (xy - wz), 1.0f - 2.0f * (xx + zz), 2.0f * (yz + wx)};
    const Vector3 z_axis{2.0f * (xz + wy), 2.0f * (yz - wx), 1.0f - 2.0f * (xx + yy)};
    const Vector3 c = Vector3::scale(scale, local_center);
    const Vector3 half = Vector3::scale(scale, local_size) * 0.5f;
    const float hx = std::fabs(half.x), hy = std::fabs(half.y), hz = std::fabs(half.z);
    const Vector3 center = placement.position() + x_axis * c.x + y_axis * c.y + z_axis * c.z;
    const Vector3 extents{std::fabs(x_axis.x) * hx + std::fabs(y_axis.x) * hy + std::fabs(z_axis.x) * hz,
                          std::fabs(x_axis.y) * hx + std::fabs(y_axis.y) * hy + std::fabs(z_axis.y) * hz,
                          std::fabs(x_axis.z) * hx + std::fabs(y_axis.z) * hy + std::fabs(z_axis.z) * hz};
    return {center, extents};
}

}  // namespace zw
