/*
 * Builds a figure's triangle mesh on the CPU. For each part a shape is made around the part's own
 * origin, then add_part() turns it, moves it to its bone's rest place, pushes its points along
 * their normals and gives them colour and bone weights. The shape makers lay their points in rows
 * and leave the triangles to add_grid(), so the order of the points decides which side of a
 * triangle faces out. Parts are appended to one shared vertex and index list, which is why a
 * part's indices are shifted by the vertices already there.
 */
#include "render/figure/figure_mesh.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"

namespace zw::render {
namespace {

struct ShapePoint {
    Vector3 position;  // in the part's own space, before its turn
    Vector3 normal;
};

struct Shape {
    std::vector<ShapePoint> points;
    std::vector<std::uint32_t> indices;
};

// A grid of (columns + 1) x (rows + 1) points, as two triangles a cell.
void add_grid(Shape& shape, std::uint32_t first, int columns, int rows) {
    // The stride counts points, not cells. With 2 columns it is 3, so the first cell has the
    // corners 0, 1, 3 and 4 and gives the triangles 0 4 1 and 0 3 4.
    const auto stride = static_cast<std::uint32_t>(columns + 1);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const std::uint32_t a = first + static_cast<std::uint32_t>(r) * stride + static_cast<std::uint32_t>(c);
            const std::uint32_t b = a + 1, d = a + stride, e = d + 1;
            // Both triangles run the same way round, so a caller that reverses the direction of
            // either its columns or its rows turns the whole grid inside out.
            shape.indices.insert(shape.indices.end(), {a, e, b, a, d, e});
        }
    }
}

Shape rounded_box(Vector3 size, float rounding, int box_cells) {
    Shape shape;
    const Vector3 half = size * 0.5f;
    // The rounding is a share of the smallest half-size and must not exceed 1, or a side of the
    // inner box turns negative and the clamps below get crossed bounds. Size (2, 4, 2) with
    // rounding 0.5 gives half (1, 2, 1), radius 0.5 and inner (0.5, 1.5, 0.5).
    const float radius = rounding * std::min({half.x, half.y, half.z});
    const Vector3 inner{half.x - radius, half.y - radius, half.z - radius};
    // Each face: its normal and the two axes across it, chosen so that the
    // grid's triangles wind clockwise seen from outside.
    const Vector3 faces[6][3]{
        {Vector3::right(), Vector3::forward(), Vector3::up()},  {Vector3::left(), Vector3::back(), Vector3::up()},
        {Vector3::up(), Vector3::right(), Vector3::forward()},  {Vector3::down(), Vector3::right(), Vector3::back()},
        {Vector3::forward(), Vector3::left(), Vector3::up()},   {Vector3::back(), Vector3::right(), Vector3::up()},
    };
    for (const auto& face : faces) {
        // Faces share no points: an edge point exists once for each face that meets there, so each
        // copy can have its own normal. Two cells a side make 6 x 9 = 54 points.
        const auto first = static_cast<std::uint32_t>(shape.points.size());
        const auto cells = static_cast<float>(box_cells);
        for (int r = 0; r <= box_cells; ++r) {
            for (int c = 0; c <= box_cells; ++c) {
                const float u = 2.0f * static_cast<float>(c) / cells - 1.0f;
                const float v = 2.0f * static_cast<float>(r) / cells - 1.0f;
                const Vector3 on_cube = face[0] + face[1] * u + face[2] * v;
                const Vector3 point = Vector3::scale(on_cube, half);
                // The nearest point of the inner box; the surface lies one radius out from it.
                // With the sizes above, the corner (1, 2, 1) has its core at (0.5, 1.5, 0.5) and
                // is pulled in to about (0.79, 1.79, 0.79), while the middle of a face stays where
                // it was.
                const Vector3 core{std::clamp(point.x, -inner.x, inner.x), std::clamp(point.y, -inner.y, inner.y),
                                   std::clamp(point.z, -inner.z, inner.z)};
                const Vector3 out = point - core;
                // Without rounding the point is its own core and leaves no direction to normalize,
                // so the face's normal stands in.
                const Vector3 normal = out.magnitude() > 1e-6f ? out.normalized() : face[0];
                // A face of one cell has only its corners, which the rounding
                // would pull in: it keeps the box's full size, and the
                // rounded normals still soften its edges.
                const Vector3 at = box_cells > 1 ? core + normal * radius : point;
                // Leaning the normal toward its face keeps the faces apart in the shading even
                // where the rounding is strong.
                shape.points.push_back({at, (normal + face[0] * 0.5f).normalized()});
            }
        }
        add_grid(shape, first, box_cells, box_cells);
    }
    return shape;
}

// Rings round the Y axis from the bottom up: each ring's radius share (of
// the x and z half-sizes), height and the normal's rise.
struct Ring {
    float radius;
    float height;
    float rise;
};

// Turns a profile into a closed surface. Each ring has round_segments + 1 points, the last on top
// of the first, because add_grid() does not wrap round.
Shape lathe(const std::vector<Ring>& rings, Vector3 half, int round_segments) {
    Shape shape;
    for (const Ring& ring : rings) {
        // The rise is the sine of the normal's slope and this is its cosine: 0.6 gives 0.8. The
        // floor at zero keeps a rise rounded slightly past 1 from giving the root a negative
        // number.
        const float across = std::sqrt(std::max(0.0f, 1.0f - ring.rise * ring.rise));
        for (int s = 0; s <= round_segments; ++s) {
            const float angle = 2.0f * pi * static_cast<float>(s) / static_cast<float>(round_segments);
            const float x = std::cos(angle), z = std::sin(angle);
            const Vector3 position{x * half.x * ring.radius, ring.height, z * half.z * ring.radius};
            // Dividing by the half-sizes tilts the normal as on an ellipsoid, toward the axis on
            // which the shape is flattest. The small floors keep a part without thickness from
            // dividing by zero.
            const Vector3 normal = Vector3{x * across / std::max(half.x, 1e-4f), ring.rise / std::max(half.y, 1e-4f),
                                           z * across / std::max(half.z, 1e-4f)}
                                       .normalized();
            shape.points.push_back({position, normal});
        }
    }
    add_grid(shape, 0, round_segments, static_cast<int>(rings.size()) - 1);
    return shape;
}

Shape sphere(Vector3 size, const MeshDetail& detail) {
    std::vector<Ring> rings;
    // Goes from pole to pole, so sphere_rings counts the bands: 5 gives 6 rings, at -90, -54, -18,
    // 18, 54 and 90 degrees. A pole is a whole ring of points in one place.
    for (int r = 0; r <= detail.sphere_rings; ++r) {
        const float angle = -pi / 2.0f + pi * static_cast<float>(r) / static_cast<float>(detail.sphere_rings);
        rings.push_back({std::cos(angle), 0.5f * size.y * std::sin(angle), std::sin(angle)});
    }
    return lathe(rings, size * 0.5f, detail.round_segments);
}

// Round ends as wide as the body there; the top narrowed by the taper.
Shape capsule(Vector3 size, float taper, const MeshDetail& detail) {
    const Vector3 half = size * 0.5f;
    const float bottom = std::min(half.x, half.z);
    const float top = bottom * taper;
    // The centres of the two round ends, set so that the ends finish exactly at the part's height.
    // Size (0.2, 1, 0.2) with taper 0.5 gives radii 0.1 and 0.05 and centres at -0.4 and 0.45.
    const float low = -half.y + bottom, high = half.y - top;
    std::vector<Ring> rings;
    const auto end_rings = static_cast<float>(detail.capsule_end_rings);
    for (int r = 0; r <= detail.capsule_end_rings; ++r) {
        const float angle = -pi / 2.0f + (pi / 2.0f) * static_cast<float>(r) / end_rings;
        rings.push_back({std::cos(angle), low + bottom * std::sin(angle), std::sin(angle)});
    }
    // Starts at the top end's widest ring. The band between it and the bottom end's last ring is
    // the body, so no ring is made for the body itself.
    for (int r = 0; r <= detail.capsule_end_rings; ++r) {
        const float angle = (pi / 2.0f) * static_cast<float>(r) / end_rings;
        rings.push_back({taper * std::cos(angle), high + top * std::sin(angle), std::sin(angle)});
    }
    return lathe(rings, Vector3{half.x, 1.0f, half.z}, detail.round_segments);
}

// A repeatable lumpiness: smooth enough that a part still reads as one body.
float lump(Vector3 p) {
    // Both waves stay within -1 and 1 and their weights add up to 1, so a part's noise is the
    // furthest a point can be moved.
    const float a = std::sin(p.x * 17.0f + p.y * 5.3f) * std::cos(p.z * 13.0f - p.y * 7.1f);
    const float b = std::sin(p.y * 23.0f + p.z * 3.7f + 1.3f) * std::cos(p.x * 11.0f + 0.7f);
    return 0.6f * a + 0.4f * b;
}

Shape shape_of(const FigurePart& part, const MeshDetail& detail) {
    switch (part.shape) {
        case PartShape::RoundedBox: return rounded_box(part.size, part.rounding, detail.box_cells);
        case PartShape::Capsule: return capsule(part.size, part.taper, detail);
        case PartShape::Sphere: return sphere(part.size, detail);
    }
    return {};
}

// The second bone's say: none over the part's first three quarters toward
// it, half at the joint, all beyond it.
float bend_weight(Vector3 point, Vector3 from, Vector3 to) {
    const Vector3 span = to - from;
    const float length2 = Vector3::dot(span, span);
    if (length2 <= 1e-8f) return 0.0f;
    // How far along the way from the first bone to the second the point lies, 1 being the joint.
    // At 0.9 the weight is 0.3, at 1.1 it is 0.7.
    const float along = Vector3::dot(point - from, span) / length2;
    return std::clamp((along - 0.75f) / 0.5f, 0.0f, 1.0f);
}

void add_part(const std::vector<Vector3>& rest, const FigurePart& part, const MeshDetail& detail,
              FigureMeshData& mesh) {
    const Shape shape = shape_of(part, detail);
    const Quaternion turn = Quaternion::euler(part.turn);
    // The part's bone, and its bend bone unless negative, index the rest places directly and must
    // lie within them.
    const Vector3 centre = rest[static_cast<std::size_t>(part.bone)] + part.at;
    const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    for (const ShapePoint& point : shape.points) {
        const Vector3 normal = (turn * point.normal).normalized();
        Vector3 position = centre + turn * point.position;
        // Taken before the point is moved and used again for the shade, so raised spots come out
        // lighter and hollows darker. Noise 0.02 shades by up to 8 percent; from 0.03 on the cap
        // of 12 percent holds.
        const float bump = lump(position);
        position = position + normal * (part.noise * bump);
        FigureVertex vertex{};
        vertex.position = position;
        vertex.normal = normal;
        // The lumps shade a little too, as worn cloth and skin do.
        const float shade = 1.0f + bump * std::min(0.12f, 4.0f * part.noise);
        vertex.color[0] = std::clamp(part.color.r * shade, 0.0f, 1.0f);
        vertex.color[1] = std::clamp(part.color.g * shade, 0.0f, 1.0f);
        vertex.color[2] = std::clamp(part.color.b * shade, 0.0f, 1.0f);
        vertex.paint = static_cast<float>(part.paint);
        vertex.bones[0] = static_cast<float>(part.bone);
        // A rigid part names its bone twice, so the skinning sum needs no special case.
        vertex.bones[1] = static_cast<float>(part.bend_bone >= 0 ? part.bend_bone : part.bone);
        vertex.bend = part.bend_bone >= 0
                          ? bend_weight(position, rest[static_cast<std::size_t>(part.bone)],
                                        rest[static_cast<std::size_t>(part.bend_bone)])
                          : 0.0f;
        vertex.group = static_cast<float>(part.group);
        vertex.glow = part.glow;
        mesh.vertices.push_back(vertex);
    }
    for (const std::uint32_t index : shape.indices) mesh.indices.push_back(first + index);
}

}  // namespace

FigureMeshData build_figure_mesh(const Figure& figure, const MeshDetail& detail) {
    FigureMeshData mesh;
    const std::vector<Vector3> rest = rest_places(*figure.skeleton, figure.bone_offsets);
    for (const FigurePart& part : figure.parts) add_part(rest, part, detail, mesh);
    return mesh;
}

// The bone numbers are floats because they are vertex attributes; numbers this small convert back
// exactly. The skin must hold a matrix for both.
Vector3 skin_vertex(const FigureVertex& vertex, const std::vector<Mat4>& skin) {
    const Vector3 a = skin[static_cast<std::size_t>(vertex.bones[0])].transform_point(vertex.position);
    const Vector3 b = skin[static_cast<std::size_t>(vertex.bones[1])].transform_point(vertex.position);
    return a * (1.0f - vertex.bend) + b * vertex.bend;
}

}  // namespace zw::render
