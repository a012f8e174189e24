#pragma once
// The shapes renderers name, as triangle lists of positions and normals
// inside the unit box [-0.5, 0.5] (a capsule is drawn as a cylinder and two
// spheres, so that its ends stay round whatever its proportions).
#include <vector>

#include "engine/math/vector3.h"

namespace zw::render {

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
};

using MeshData = std::vector<MeshVertex>;

MeshData box_mesh();
MeshData sphere_mesh(int segments, int rings);
// Open at both ends, along Y.
MeshData cylinder_mesh(int segments);
// Closed at both ends by flat discs.
MeshData drum_mesh(int segments);

}  // namespace zw::render
