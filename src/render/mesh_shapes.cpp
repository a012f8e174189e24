/*
 * Generates triangle lists for a box, a sphere, an open cylinder and a closed drum, centred on the
 * origin and one unit across. Curved shapes are cut into equal angular steps whose corners come
 * from one unit-sphere function, which serves both as the normal and, halved, as the position.
 * Sides are built from quads split into two triangles, and vertices are repeated instead of
 * indexed. Corner order decides which way a face looks, so it must be kept when a shape is
 * changed.
 */
#include "render/mesh_shapes.h"

#include <array>
#include <cmath>

#include "engine/math/mathf.h"

namespace zw::render {
namespace {

// Triangles wind clockwise seen from outside, the left-handed world's
// front faces.
void add_quad(MeshData& mesh, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 na, Vector3 nb, Vector3 nc,
              Vector3 nd) {
    // Splits the quad along the diagonal from a to c, so the corners must follow one another round
    // the edge.
    mesh.insert(mesh.end(), {{a, na}, {b, nb}, {c, nc}, {a, na}, {c, nc}, {d, nd}});
}

// Returns a unit vector. `around` starts at +Z and turns towards +X; `height_angle` runs from
// -pi/2 at the bottom to pi/2 at the top, and 0 gives a horizontal direction.
Vector3 on_sphere(float around, float height_angle) {
    const float ring = std::cos(height_angle);
    return {ring * std::sin(around), std::sin(height_angle), ring * std::cos(around)};
}

}  // namespace

MeshData box_mesh() {
    MeshData mesh;
    const std::array<Vector3, 6> normals{Vector3::right(), Vector3::left(),    Vector3::up(),
                                         Vector3::down(),  Vector3::forward(), Vector3::back()};
    for (const Vector3 n : normals) {
        // Two axes across the face, chosen so that (u, v, n) is left-handed.
        const Vector3 u = std::fabs(n.y) > 0.5f ? Vector3::right() : Vector3::up();
        // Both axes have unit length because n and u are perpendicular, so half steps along them
        // reach the cube's corners exactly.
        const Vector3 v = Vector3::cross(n, u);
        const Vector3 centre = n * 0.5f;
        const Vector3 a = centre - u * 0.5f - v * 0.5f;
        const Vector3 b = centre + u * 0.5f - v * 0.5f;
        const Vector3 c = centre + u * 0.5f + v * 0.5f;
        const Vector3 d = centre - u * 0.5f + v * 0.5f;
        add_quad(mesh, a, b, c, d, n, n, n, n);
    }
    return mesh;
}

// Makes 6 * segments * rings vertices, so 16 by 8 gives 768. In the lowest and highest rings two
// corners of a quad meet at the pole, and one of its triangles shrinks to almost nothing.
MeshData sphere_mesh(int segments, int rings) {
    MeshData mesh;
    for (int ring = 0; ring < rings; ++ring) {
        const float low = -pi / 2.0f + pi * static_cast<float>(ring) / static_cast<float>(rings);
        const float high = -pi / 2.0f + pi * static_cast<float>(ring + 1) / static_cast<float>(rings);
        for (int segment = 0; segment < segments; ++segment) {
            const float a0 = 2.0f * pi * static_cast<float>(segment) / static_cast<float>(segments);
            const float a1 = 2.0f * pi * static_cast<float>(segment + 1) / static_cast<float>(segments);
            const Vector3 p00 = on_sphere(a0, low), p10 = on_sphere(a1, low);
            const Vector3 p01 = on_sphere(a0, high), p11 = on_sphere(a1, high);
            add_quad(mesh, p00 * 0.5f, p10 * 0.5f, p11 * 0.5f, p01 * 0.5f, p00, p10, p11, p01);
        }
    }
    return mesh;
}

MeshData cylinder_mesh(int segments) {
    MeshData mesh;
    for (int segment = 0; segment < segments; ++segment) {
        const float a0 = 2.0f * pi * static_cast<float>(segment) / static_cast<float>(segments);
        const float a1 = 2.0f * pi * static_cast<float>(segment + 1) / static_cast<float>(segments);
        const Vector3 n0 = on_sphere(a0, 0.0f), n1 = on_sphere(a1, 0.0f);
        const Vector3 half_up{0.0f, 0.5f, 0.0f};
        // The normals stay horizontal and are shared by neighbouring segments at their common
        // edge, which lets lighting run smoothly round the side.
        add_quad(mesh, n0 * 0.5f - half_up, n1 * 0.5f - half_up, n1 * 0.5f + half_up, n0 * 0.5f + half_up, n0, n1, n1,
                 n0);
    }
    return mesh;
}

MeshData drum_mesh(int segments) {
    MeshData mesh = cylinder_mesh(segments);
    const Vector3 top{0.0f, 0.5f, 0.0f};
    for (int segment = 0; segment < segments; ++segment) {
        // The same angles as in cylinder_mesh, so the discs meet the side without gaps.
        const float a0 = 2.0f * pi * static_cast<float>(segment) / static_cast<float>(segments);
        const float a1 = 2.0f * pi * static_cast<float>(segment + 1) / static_cast<float>(segments);
        const Vector3 p0 = on_sphere(a0, 0.0f) * 0.5f, p1 = on_sphere(a1, 0.0f) * 0.5f;
        mesh.insert(mesh.end(), {{top, Vector3::up()}, {p0 + top, Vector3::up()}, {p1 + top, Vector3::up()}});
        // The rim points are swapped compared with the top disc, because this one is seen from
        // below and must still wind clockwise. The discs repeat the rim's positions with vertical
        // normals, which keeps the edge sharp.
        mesh.insert(mesh.end(), {{-top, Vector3::down()}, {p1 - top, Vector3::down()}, {p0 - top, Vector3::down()}});
    }
    return mesh;
}

}  // namespace zw::render
