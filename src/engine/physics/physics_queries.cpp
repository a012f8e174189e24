// Rays and sphere overlaps. Bullet's trees pick the candidates; each
// collider is then tested exactly against its own primitive, with the layer
// of its own object (a compound may hold colliders on several layers).
#include <algorithm>
#include <cmath>

#include "engine/physics/bullet_math.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_impl.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"

namespace zw {

using detail::Body;
using detail::BodyKind;
using detail::Member;

namespace {

// Longer rays than this are cut short: a float cannot place a hit on them.
constexpr float longest_ray = 1e6f;

bool member_on(const Member& member, LayerMask mask) {
    return (layer_bit(member.collider->game_object().layer()) & mask) != 0;
}

// A trigger's object is placed at its collider already; others at their frame.
btTransform member_pose(const Body& body, const Member& member, const btCollisionObject& object) {
    return body.kind == BodyKind::Trigger ? object.getWorldTransform() : object.getWorldTransform() * member.local;
}

// The best hit so far; the full report is made once, for the winner.
struct Struck {
    Body* body = nullptr;
    Collider* collider = nullptr;
    float distance = 0.0f;
    Vector3 normal;
};

RaycastHit make_hit(Vector3 origin, Vector3 direction, const Struck& struck) {
    RaycastHit hit;
    hit.point = origin + direction * struck.distance;
    hit.normal = struck.normal;
    hit.distance = struck.distance;
    hit.collider = struck.collider;
    // The body that owns the colliders is known without a search: a solid
    // collider under an enabled body belongs to it, and a trigger is told the
    // body it rides on at each rebuild.
    hit.rigidbody = struck.body->owning_rigidbody();
    hit.transform = hit.rigidbody != nullptr ? &hit.rigidbody->transform() : &struck.collider->transform();
    return hit;
}

btCollisionObject& object_of_proxy_leaf(const btDbvtNode& leaf) {
    return *static_cast<btCollisionObject*>(static_cast<btBroadphaseProxy*>(leaf.data)->m_clientObject);
}

btCollisionObject& object_of_body_leaf(const btDbvtNode& leaf) { return *static_cast<Body*>(leaf.data)->object; }

// Bullet's broadphase keeps two trees, of the boxes that moved lately and of
// those that stand still; it offers no nearer-first walk of them, so the
// walk reads their roots.
void walk_broadphase(const btDbvtBroadphase& broadphase, detail::RayWalk& ray, detail::WalkStack& stack,
                     const auto& visit) {
    detail::walk_ray(broadphase.m_sets[0].m_root, ray, stack, object_of_proxy_leaf, visit);
    detail::walk_ray(broadphase.m_sets[1].m_root, ray, stack, object_of_proxy_leaf, visit);
}

void walk_tree(const detail::QueryTree& tree, detail::RayWalk& ray, detail::WalkStack& stack, const auto& visit) {
    detail::walk_ray(tree.root(), ray, stack, object_of_body_leaf, visit);
}

}  // namespace

std::optional<RaycastHit> PhysicsSystem::Impl::raycast(Vector3 origin, Vector3 direction, float max_distance,
                                                       LayerMask mask, QueryTriggers query_triggers) {
    ++queries.rays;
    const Vector3 unit = direction.normalized();
    if (unit == Vector3::zero() || !(max_distance > 0.0f)) return std::nullopt;
    prepare_query();
    detail::RayWalk ray(detail::to_bullet(origin), detail::to_bullet(unit), std::min(max_distance, longest_ray));
    Struck best;
    auto visit = [&](btCollisionObject& object) {
        auto* body = static_cast<Body*>(object.getUserPointer());
        if (body == nullptr || (body->layers & mask) == 0) return;
        for (Member& member : body->members) {
            if (!member_on(member, mask)) continue;
            const btTransform pose = member_pose(*body, member, object);
            const btMatrix3x3& basis = pose.getBasis();
            const btVector3 local_origin = pose.invXform(ray.origin);
            const btVector3 local_direction = basis.transpose() * ray.direction;
            const auto struck = detail::ray_primitive(member.primitive, detail::from_bullet(local_origin),
                                                      detail::from_bullet(local_direction), ray.max_distance);
            if (!struck) continue;
            ray.max_distance = struck->distance;
            best = {body, member.collider, struck->distance, detail::from_bullet(basis * detail::to_bullet(struck->normal))};
        }
    };
    walk_tree(moving_tree, ray, walk_stack, visit);
    walk_broadphase(dynamics_broadphase, ray, walk_stack, visit);
    if (query_triggers == QueryTriggers::Collide) walk_tree(trigger_tree, ray, walk_stack, visit);
    if (best.collider == nullptr) return std::nullopt;
    return make_hit(origin, unit, best);
}

std::vector<Collider*> PhysicsSystem::Impl::overlap_sphere(Vector3 centre, float radius, LayerMask mask,
                                                           QueryTriggers query_triggers) {
    ++queries.overlaps;
    radius = std::max(radius, 0.0f);
    prepare_query();
    const btVector3 middle = detail::to_bullet(centre);
    const btVector3 reach(radius, radius, radius);
    found_objects.clear();
    moving_tree.collect(middle - reach, middle + reach, found_objects);
    detail::collect_in_box(dynamics_broadphase, middle - reach, middle + reach, found_objects);
    if (query_triggers == QueryTriggers::Collide) trigger_tree.collect(middle - reach, middle + reach, found_objects);
    std::vector<Collider*> touching;
    for (btCollisionObject* object : found_objects) {
        auto* body = static_cast<Body*>(object->getUserPointer());
        if (body == nullptr || (body->layers & mask) == 0) continue;
        for (Member& member : body->members) {
            if (!member_on(member, mask)) continue;
            const btVector3 local_centre = member_pose(*body, member, *object).invXform(middle);
            if (detail::ball_touches_primitive(member.primitive, detail::from_bullet(local_centre), radius)) {
                touching.push_back(member.collider);
            }
        }
    }
    std::sort(touching.begin(), touching.end(),
              [](const Collider* a, const Collider* b) { return a->creation_order() < b->creation_order(); });
    return touching;
}

}  // namespace zw
