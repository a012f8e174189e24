/*
 * Looks bones up by name and adds up their offsets into rest places.
 */
#include "render/figure/skeleton.h"

namespace zw::render {

int Skeleton::find(std::string_view name) const {
    for (std::size_t i = 0; i < bones.size(); ++i) {
        // The first of several equal names wins.
        if (bones[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

std::vector<Vector3> rest_places(const Skeleton& skeleton, const std::vector<Vector3>& offsets) {
    std::vector<Vector3> places(skeleton.bones.size());
    for (std::size_t i = 0; i < skeleton.bones.size(); ++i) {
        const int parent = skeleton.bones[i].parent;
        // The parent's sum must already be there, so parents come before their children.
        places[i] = (parent >= 0 ? places[static_cast<std::size_t>(parent)] : Vector3::zero()) + offsets[i];
    }
    return places;
}

}  // namespace zw::render
