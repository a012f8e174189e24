#pragma once
// The world box around a box given in an object's own space.
#include "engine/math/vector3.h"
#include "engine/physics/bounds.h"

namespace zw {

class Transform;

// The smallest axis-aligned world box around the local box (centre and full
// size) after `placement`'s scale, rotation and position, parents' included.
Bounds world_box(const Transform& placement, Vector3 local_center, Vector3 local_size);

}  // namespace zw
