#pragma once
// What a bake rasterizes, in world space: the boxes' surfaces as a triangle
// soup, and the boxes themselves as solids. Recast rasterizes surfaces only,
// so without the solids the floor inside a box taller than an agent would
// stay open and walkable, an island inside every big prop.
//
// Triangles are wound so that their normal, as Recast computes it
// (cross(b - a, c - a)), points out of the solid; that is what makes a top
// face read as floor.
#include <vector>

#include "engine/math/vector3.h"

namespace zw {

class Transform;

// An oriented box: a point is inside when, written as
// centre + u * axes[0] + v * axes[1] + w * axes[2], all of |u|, |v|, |w| <= 1.
struct SolidBox {
    Vector3 centre;
    Vector3 axes[3];  // half edges, rotated and scaled into the world
};

struct NavBakeInput {
    std::vector<float> vertices;          // x, y, z per vertex
    std::vector<int> indices;             // three per triangle
    std::vector<unsigned char> blocking;  // per triangle: never walkable
    std::vector<SolidBox> solids;
    Vector3 bounds_min;
    Vector3 bounds_max;

    int vertex_count() const { return static_cast<int>(vertices.size() / 3); }
    int triangle_count() const { return static_cast<int>(indices.size() / 3); }
    bool empty() const { return indices.empty(); }
};

// Adds a box given in `placement`'s local space (centre and full size), with
// its rotation and scale applied: twelve triangles and its solid.
void append_box(NavBakeInput& input, const Transform& placement, Vector3 center, Vector3 size, bool blocking);

// The span of heights at which the vertical line through (x, z) is inside
// the box; false when it misses.
bool vertical_extent(const SolidBox& box, float x, float z, float& low, float& high);

}  // namespace zw
