/*
 * Builds and multiplies the matrices that carry points from a shape's own space to the world, to
 * the eye and on to clip space. Points are column vectors, so the rightmost matrix acts first:
 * projection * view * placement. The builders start from the identity a Mat4 defaults to and
 * overwrite the entries they need.
 */
#include "render/mat4.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"

namespace zw::render {

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 out;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += at(row, k) * o.at(k, column);
            out.at(row, column) = sum;
        }
    }
    return out;
}

Vector3 Mat4::transform_point(Vector3 p) const {
    const float x = at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3);
    const float y = at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3);
    const float z = at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3);
    const float w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
    // Under a perspective matrix a w this near 0 means a point level with the eye, where dividing
    // would blow up; it is returned undivided.
    const float divide = std::fabs(w) > 1e-8f ? 1.0f / w : 1.0f;
    return {x * divide, y * divide, z * divide};
}

Mat4 placement(Vector3 position, Quaternion rotation, Vector3 scale) {
    const Vector3 axes[3]{rotation * Vector3::right() * scale.x, rotation * Vector3::up() * scale.y,
                          rotation * Vector3::forward() * scale.z};
    Mat4 out;
    for (int column = 0; column < 3; ++column) {
        out.at(0, column) = axes[column].x;
        out.at(1, column) = axes[column].y;
        out.at(2, column) = axes[column].z;
    }
    out.at(0, 3) = position.x;
    out.at(1, 3) = position.y;
    out.at(2, 3) = position.z;
    return out;
}

Mat4 view_from(Vector3 position, Quaternion rotation) {
    const Vector3 right = rotation * Vector3::right();
    const Vector3 up = rotation * Vector3::up();
    const Vector3 forward = rotation * Vector3::forward();
    const Vector3 rows[3]{right, up, -forward};
    Mat4 out;
    for (int row = 0; row < 3; ++row) {
        out.at(row, 0) = rows[row].x;
        out.at(row, 1) = rows[row].y;
        out.at(row, 2) = rows[row].z;
        // Moves the eye to the origin. With the eye at z = 5 and no rotation, a point at z = 8
        // lands at -8 + 5 = -3, three units ahead.
        out.at(row, 3) = -Vector3::dot(rows[row], position);
    }
    return out;
}

Mat4 perspective(float vertical_fov_degrees, float aspect, float near_clip, float far_clip) {
    const float f = 1.0f / std::tan(vertical_fov_degrees * deg_to_rad / 2.0f);
    Mat4 out;
    out.at(0, 0) = f / aspect;
    out.at(1, 1) = f;
    // Depth runs from -1 at the near plane to 1 at the far one. For 1 and 3 the two entries are -2
    // and -3: eye z = -1 gives -1 / 1, and z = -3 gives 3 / 3. Equal planes would divide by zero.
    out.at(2, 2) = (far_clip + near_clip) / (near_clip - far_clip);
    out.at(2, 3) = 2.0f * far_clip * near_clip / (near_clip - far_clip);
    out.at(3, 2) = -1.0f;
    out.at(3, 3) = 0.0f;
    return out;
}

Mat4 orthographic(float half_width, float half_height, float near_clip, float far_clip) {
    Mat4 out;
    out.at(0, 0) = 1.0f / half_width;
    out.at(1, 1) = 1.0f / half_height;
    // There is no divide here, as w stays 1, so depth is linear between the same limits of -1 and
    // 1.
    out.at(2, 2) = 2.0f / (near_clip - far_clip);
    out.at(2, 3) = (far_clip + near_clip) / (near_clip - far_clip);
    return out;
}

}  // namespace zw::render
