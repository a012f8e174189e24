#pragma once
// The mesh of a figure, built once at load from its parts: each part's
// shape made in its own space, made a little lumpy, turned and placed on
// its bone's rest place, every vertex bound to one bone or bending between
// two. The GPU skins it (figure_shaders.h); skin_vertex() is the same sum
// on the CPU.
#include <cstdint>
#include <vector>

#include "engine/math/vector3.h"
#include "render/figure/figure.h"
#include "render/mat4.h"

namespace zw::render {

struct FigureVertex {
    Vector3 position;  // at rest, in the figure's space
    Vector3 normal;
    float color[3];
    // The four the shader reads as one attribute, in this order.
    float paint;       // index of the look's paint, or -1 for the part's own colour
    float bend;        // the second bone's weight
    float group;       // the part's group, or -1
    float glow;
    float bones[2];    // both the same when rigid
};

struct FigureMeshData {
    std::vector<FigureVertex> vertices;
    std::vector<std::uint32_t> indices;  // triangles, wound clockwise seen from outside
};

// How finely the parts' shapes are cut. A figure far off covers few pixels,
// and its outline reads the same from far fewer triangles; so does its
// shadow, a few texels of the sun's map.
struct MeshDetail {
    int box_cells = 2;          // a face of a rounded box is this many cells a side
    int round_segments = 8;     // round the axis of a capsule or sphere
    int capsule_end_rings = 2;  // rings of each round end
    int sphere_rings = 5;
};

inline constexpr MeshDetail fine_mesh{};
inline constexpr MeshDetail coarse_mesh{1, 5, 1, 3};

FigureMeshData build_figure_mesh(const Figure& figure, const MeshDetail& detail = fine_mesh);

// Where the skinning puts a vertex: its bones' matrices weighed by the bend.
Vector3 skin_vertex(const FigureVertex& vertex, const std::vector<Mat4>& skin);

}  // namespace zw::render
