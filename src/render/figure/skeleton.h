#pragma once
// The bones figures and clips name: a tree, parents before their children,
// each bone's rest place an offset from its parent's in a figure's own space
// (metres, standing on the origin, facing +Z, +X to its right). Bones carry
// no turn at rest, so a pose is one turn per bone and a lift of the root.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vector3.h"

namespace zw::render {

struct Bone {
    std::string name;
    int parent = -1;  // -1 for the root
    Vector3 offset;   // from the parent's rest place
};

struct Skeleton {
    std::vector<Bone> bones;

    int find(std::string_view name) const;  // -1 when there is none
    int size() const { return static_cast<int>(bones.size()); }
};

// Rest places in the figure's space, from offsets given bone by bone.
std::vector<Vector3> rest_places(const Skeleton& skeleton, const std::vector<Vector3>& offsets);

}  // namespace zw::render
