#include "platform/visibility/world_box.h"

#include <cmath>

#include "platform/scene/transform.h"

namespace zw {
namespace {
Vector3 absolute(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
}  // namespace

Bounds world_box(const Transform& placement, Vector3 local_center, Vector3 local_size) {
    const Quaternion rotation = placement.rotation();
    const Vector3 half = absolute(Vector3::scale(placement.lossy_scale(), local_size)) * 0.5f;
    // Each rotated half-axis reaches as far along a world axis as its own
    // component there; the box's reach is the sum over its three half-axes.
    const Vector3 extents = absolute(rotation * Vector3{half.x, 0, 0}) + absolute(rotation * Vector3{0, half.y, 0}) +
                            absolute(rotation * Vector3{0, 0, half.z});
    return {placement.transform_point(local_center), extents};
}

}  // namespace zw
