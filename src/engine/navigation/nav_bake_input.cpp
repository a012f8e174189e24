#include "engine/navigation/nav_bake_input.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/scene/transform.h"

namespace zw {
namespace {

// Corner i has bit 0 set for +x, bit 1 for +y, bit 2 for +z.
constexpr std::array<std::array<int, 4>, 6> box_faces{{
    {0, 2, 6, 4},  // -x
    {1, 5, 7, 3},  // +x
    {0, 4, 5, 1},  // -y
    {2, 3, 7, 6},  // +y
    {0, 1, 3, 2},  // -z
    {4, 6, 7, 5},  // +z
}};

Vector3 corner_offset(int corner, Vector3 half) {
    return {(corner & 1) ? half.x : -half.x, (corner & 2) ? half.y : -half.y, (corner & 4) ? half.z : -half.z};
}

Vector3 face_axis(std::size_t face) {
    const float sign = (face % 2 == 0) ? -1.0f : 1.0f;
    switch (face / 2) {
        case 0: return {sign, 0, 0};
        case 1: return {0, sign, 0};
        default: return {0, 0, sign};
    }
}

Vector3 min_of(Vector3 a, Vector3 b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
Vector3 max_of(Vector3 a, Vector3 b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }

void grow_bounds(NavBakeInput& input, Vector3 point) {
    if (input.vertices.empty()) {
        input.bounds_min = input.bounds_max = point;
        return;
    }
    input.bounds_min = min_of(input.bounds_min, point);
    input.bounds_max = max_of(input.bounds_max, point);
}

// Winds (a, b, c) so that its normal leaves the solid; rotation or a
// negative scale may have mirrored the corner order.
void add_triangle(NavBakeInput& input, const std::array<Vector3, 8>& corners, int base, std::array<int, 3> tri,
                  Vector3 outward, bool blocking) {
    const Vector3 a = corners[static_cast<std::size_t>(tri[0])];
    const Vector3 normal = Vector3::cross(corners[static_cast<std::size_t>(tri[1])] - a,
                                          corners[static_cast<std::size_t>(tri[2])] - a);
    if (Vector3::dot(normal, outward) < 0.0f) std::swap(tri[1], tri[2]);
    for (int index : tri) input.indices.push_back(base + index);
    input.blocking.push_back(blocking ? 1 : 0);
}

SolidBox solid_of(const Transform& placement, Vector3 center, Vector3 half) {
    SolidBox box;
    box.centre = placement.transform_point(center);
    box.axes[0] = placement.transform_point(center + Vector3{half.x, 0, 0}) - box.centre;
    box.axes[1] = placement.transform_point(center + Vector3{0, half.y, 0}) - box.centre;
    box.axes[2] = placement.transform_point(center + Vector3{0, 0, half.z}) - box.centre;
    return box;
}

}  // namespace

void append_box(NavBakeInput& input, const Transform& placement, Vector3 center, Vector3 size, bool blocking) {
    const Vector3 half = size * 0.5f;
    std::array<Vector3, 8> corners;
    const int base = input.vertex_count();
    for (std::size_t i = 0; i < corners.size(); ++i) {
        corners[i] = placement.transform_point(center + corner_offset(static_cast<int>(i), half));
        grow_bounds(input, corners[i]);
        input.vertices.insert(input.vertices.end(), {corners[i].x, corners[i].y, corners[i].z});
    }
    const Vector3 middle = placement.transform_point(center);
    for (std::size_t f = 0; f < box_faces.size(); ++f) {
        const auto& face = box_faces[f];
        // Taken from the unit axis rather than the face centre, so that a box
        // of no height still has a floor side.
        const Vector3 outward = placement.transform_point(center + face_axis(f)) - middle;
        add_triangle(input, corners, base, {face[0], face[1], face[2]}, outward, blocking);
        add_triangle(input, corners, base, {face[0], face[2], face[3]}, outward, blocking);
    }
    input.solids.push_back(solid_of(placement, center, half));
}

// Solves p = centre + M * local for the vertical line p = (x, t, z): each
// local coordinate is linear in t, and the box is where all three lie in
// [-1, 1]. M's inverse comes from the cross products of its columns.
bool vertical_extent(const SolidBox& box, float x, float z, float& low, float& high) {
    const Vector3& a = box.axes[0];
    const Vector3& b = box.axes[1];
    const Vector3& c = box.axes[2];
    const std::array<Vector3, 3> rows{Vector3::cross(b, c), Vector3::cross(c, a), Vector3::cross(a, b)};
    const float det = Vector3::dot(a, rows[0]);
    if (std::fabs(det) < 1e-9f) return false;  // flat: its triangles alone carry it
    const Vector3 offset{x - box.centre.x, -box.centre.y, z - box.centre.z};
    low = -1e30f;
    high = 1e30f;
    for (const Vector3& row : rows) {
        const float at_zero = Vector3::dot(row, offset) / det;  // local coordinate at t = 0
        const float slope = row.y / det;                         // its change per unit of t
        if (std::fabs(slope) < 1e-12f) {
            if (std::fabs(at_zero) > 1.0f) return false;
            continue;
        }
        const float t1 = (-1.0f - at_zero) / slope;
        const float t2 = (1.0f - at_zero) / slope;
        low = std::max(low, std::min(t1, t2));
        high = std::min(high, std::max(t1, t2));
    }
    return low <= high;
}

}  // namespace zw
