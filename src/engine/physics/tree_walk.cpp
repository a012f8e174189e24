/*
 * Times a ray's entry into a box and gathers the objects whose broadphase boxes overlap a given
 * one. The inverse direction is worked out once per ray, so a box test only multiplies; the length
 * is read afresh each time, so shortening the ray rules out more boxes.
 */
#include "engine/physics/tree_walk.h"

#include <algorithm>
#include <cmath>

namespace zw::detail {
namespace {

// A zero component would give an infinite inverse, and 0 * infinity is not
// a number; a tiny one gives huge but finite slab distances instead.
btScalar safe_inverse(btScalar value) {
    constexpr btScalar tiny = 1e-20f;
    if (std::fabs(value) < tiny) value = value < 0 ? -tiny : tiny;
    return 1.0f / value;
}

class BoxCollector : public btBroadphaseAabbCallback {
public:
    explicit BoxCollector(std::vector<btCollisionObject*>& found) : found_(found) {}
    bool process(const btBroadphaseProxy* proxy) override {
        found_.push_back(static_cast<btCollisionObject*>(proxy->m_clientObject));
        return true;
    }

private:
    std::vector<btCollisionObject*>& found_;
};

}  // namespace

RayWalk::RayWalk(const btVector3& from, const btVector3& unit_direction, float max)
    : origin(from),
      direction(unit_direction),
      inverse(safe_inverse(unit_direction.x()), safe_inverse(unit_direction.y()), safe_inverse(unit_direction.z())),
      max_distance(max) {}

float box_entry(const btVector3& low, const btVector3& high, const RayWalk& ray) {
    // Starting at 0 gives 0 for a ray that begins inside the box and rules out boxes behind it.
    float enter = 0.0f;
    float leave = ray.max_distance;
    for (int axis = 0; axis < 3; ++axis) {
        float near = (low[axis] - ray.origin[axis]) * ray.inverse[axis];
        float far = (high[axis] - ray.origin[axis]) * ray.inverse[axis];
        // A negative direction meets the high side first: from 5 along -1, a box from 2 to 4 gives
        // 3 and 1, swapped to 1 and 3.
        if (near > far) std::swap(near, far);
        enter = std::max(enter, near);
        leave = std::min(leave, far);
    }
    return enter <= leave ? enter : std::numeric_limits<float>::infinity();
}

void collect_in_box(btBroadphaseInterface& broadphase, const btVector3& low, const btVector3& high,
                    std::vector<btCollisionObject*>& found) {
    BoxCollector collector(found);
    broadphase.aabbTest(low, high, collector);
}

}  // namespace zw::detail
