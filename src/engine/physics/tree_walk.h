#pragma once
// Walks of Bullet's broadphase trees for the queries. Bullet's own ray walk
// visits every box along the full length of the ray; this one visits the
// nearer child first and drops every box that starts beyond the best hit so
// far, so a ray into a crowd stops at the first zombie it meets.
#include <btBulletDynamicsCommon.h>

#include <limits>
#include <utility>
#include <vector>

namespace zw::detail {

struct RayWalk {
    btVector3 origin;
    btVector3 direction;  // unit length
    btVector3 inverse;    // 1 / direction, with no infinities
    float max_distance;

    RayWalk(const btVector3& from, const btVector3& unit_direction, float max);
};

// Distance along the ray to where it enters the box, or infinity when it
// misses the box or enters it beyond max_distance.
float box_entry(const btVector3& low, const btVector3& high, const RayWalk& ray);

using WalkStack = std::vector<std::pair<const btDbvtNode*, float>>;

// Calls visit(object_of(leaf)) for each leaf the ray reaches before
// ray.max_distance, nearest box first; visit may shorten ray.max_distance.
template <class ObjectOf, class Visit>
void walk_ray(const btDbvtNode* root, RayWalk& ray, WalkStack& stack, ObjectOf&& object_of, Visit&& visit) {
    if (root == nullptr) return;
    stack.clear();
    const float root_entry = box_entry(root->volume.Mins(), root->volume.Maxs(), ray);
    if (root_entry == std::numeric_limits<float>::infinity()) return;
    stack.emplace_back(root, root_entry);
    while (!stack.empty()) {
        const auto [node, entry] = stack.back();
        stack.pop_back();
        if (entry > ray.max_distance) continue;
        if (node->isleaf()) {
            visit(object_of(*node));
            continue;
        }
        const btDbvtNode* a = node->childs[0];
        const btDbvtNode* b = node->childs[1];
        float entry_a = box_entry(a->volume.Mins(), a->volume.Maxs(), ray);
        float entry_b = box_entry(b->volume.Mins(), b->volume.Maxs(), ray);
        if (entry_a > entry_b) {
            std::swap(a, b);
            std::swap(entry_a, entry_b);
        }
        // The nearer child goes on top so that it is walked first.
        if (entry_b <= ray.max_distance) stack.emplace_back(b, entry_b);
        if (entry_a <= ray.max_distance) stack.emplace_back(a, entry_a);
    }
}

// Every collision object whose broadphase box overlaps [low, high].
void collect_in_box(btBroadphaseInterface& broadphase, const btVector3& low, const btVector3& high,
                    std::vector<btCollisionObject*>& found);

}  // namespace zw::detail
