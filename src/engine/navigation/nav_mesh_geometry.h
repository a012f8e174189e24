#pragma once
// A box that the navmesh bake reads: floor to walk on, or a wall or prop to
// walk round. It sits beside the object's physics collider and is given in
// the object's own space, so the object's rotation and scale apply to it.
// Only active, enabled boxes of objects not about to be destroyed count, at
// the moment of the bake; moving one afterwards needs a rebuild.
#include "engine/math/vector3.h"
#include "engine/scene/component.h"

namespace zw {

enum class NavMeshRole {
    Walkable,  // its top surface is floor (as far as it is flat enough)
    Obstacle,  // carved out of the floor, never walked on
};

class NavMeshGeometry : public Cloneable<NavMeshGeometry> {
public:
    NavMeshGeometry() = default;
    NavMeshGeometry(NavMeshRole role_, Vector3 size_, Vector3 center_ = Vector3::zero())
        : role(role_), center(center_), size(size_) {}

    NavMeshRole role = NavMeshRole::Walkable;
    Vector3 center;                 // local offset of the box's middle
    Vector3 size = Vector3::one();  // full edge lengths, before the object's scale
};

}  // namespace zw
