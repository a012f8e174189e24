#pragma once
// A 4x4 matrix in OpenGL's column-major order, and the few placements the
// painter needs. The world is left-handed (+Z forward); OpenGL's eye space
// looks down -Z, so the view matrix flips Z on the way in.
#include <array>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace zw::render {

struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& at(int row, int column) { return m[static_cast<std::size_t>(column * 4 + row)]; }
    float at(int row, int column) const { return m[static_cast<std::size_t>(column * 4 + row)]; }
    const float* data() const { return m.data(); }

    Mat4 operator*(const Mat4& o) const;
    Vector3 transform_point(Vector3 p) const;  // with the perspective divide
};

// Rotation by `rotation`, each axis scaled, then moved to `position`.
Mat4 placement(Vector3 position, Quaternion rotation, Vector3 scale);
// Eye at `position` looking along `rotation`'s forward, into OpenGL eye space.
Mat4 view_from(Vector3 position, Quaternion rotation);
Mat4 perspective(float vertical_fov_degrees, float aspect, float near_clip, float far_clip);
// A box `half_width` by `half_height` across and `near_clip` to `far_clip` deep in front of the eye.
Mat4 orthographic(float half_width, float half_height, float near_clip, float far_clip);

}  // namespace zw::render
