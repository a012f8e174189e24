/*
 * Builds the Bullet shapes and objects that the direct variants share, and wraps Bullet's ray and
 * contact queries. Bullet stores plain pointers to shapes and objects, so the structures here own
 * them and must outlive the worlds they are added to. Ray results come back by value, while the
 * sphere probe gathers raw touches and tidies them when they are read.
 */
#include "app/bench/bullet_pieces.h"

#include <algorithm>

#include "app/bench/arena_layout.h"
#include "app/bench/bench_plan.h"

namespace zw::bench {
namespace {

class TouchCollector : public btCollisionWorld::ContactResultCallback {
public:
    TouchCollector(const btCollisionObject& probe, std::vector<SphereProbe::Touch>& touched)
        : probe_(probe), touched_(touched) {}

    // Bullet reports every contact point, so one pair can arrive several times, and the probe may
    // be on either side. The index kept is that of the other object's child shape.
    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* a, int, int index_a,
                             const btCollisionObjectWrapper* b, int, int index_b) override {
        const bool a_is_probe = a->getCollisionObject() == &probe_;
        touched_.emplace_back(a_is_probe ? b->getCollisionObject() : a->getCollisionObject(),
                              a_is_probe ? index_b : index_a);
        return 0;
    }

private:
    const btCollisionObject& probe_;
    std::vector<SphereProbe::Touch>& touched_;
};

}  // namespace

BulletArena::BulletArena() {
    for (const ArenaBox& box : arena_boxes()) {
        // btBoxShape takes half extents: a box of size 2 by 4 by 6 is passed as 1, 2, 3.
        shapes_.push_back(std::make_unique<btBoxShape>(to_bt(box.size * 0.5f)));
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(shapes_.back().get());
        object->setWorldTransform(to_bt(box.center, Quaternion::euler(0, box.yaw, 0)));
        object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        objects_.push_back(std::move(object));
    }
}

// A collision object can be in one world at a time, so each world needs a BulletArena of its own.
void BulletArena::add_to(btCollisionWorld& world) {
    for (auto& object : objects_) world.addCollisionObject(object.get());
}

HitBoxShapes::HitBoxShapes() {
    for (std::size_t i = 0; i < hit_boxes_per_agent; ++i) {
        const HitBoxPart& part = hit_box_parts()[i];
        if (part.capsule) {
            // Bullet's capsule height leaves out the two round caps: a height of 1.8 with radius
            // 0.3 passes 1.2.
            shapes[i] = std::make_unique<btCapsuleShape>(part.radius, part.height - 2 * part.radius);
        } else {
            shapes[i] = std::make_unique<btBoxShape>(to_bt(part.size * 0.5f));
        }
        local[i] = btTransform(btQuaternion::getIdentity(), to_bt(part.center));
    }
}

// The half height equals reach_height, 0.9, so the box stands on the agent's feet and ends at 1.8.
TriggerShapes::TriggerShapes()
    : reach(btVector3(reach_width / 2, reach_tall / 2, reach_deep / 2)),
      reach_local(btQuaternion::getIdentity(), btVector3(0, reach_height, 0)),
      target(target_reach_radius) {}

namespace {

// Rays pass through trigger volumes, as the engine's do.
class SolidRay : public btCollisionWorld::ClosestRayResultCallback {
public:
    using ClosestRayResultCallback::ClosestRayResultCallback;
    // Replaces the base class's test of collision groups and masks; the user index alone decides.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return static_cast<const btCollisionObject*>(proxy->m_clientObject)->getUserIndex() != trigger_tag;
    }
};

}  // namespace

RayResult closest_hit(const btCollisionWorld& world, const btVector3& from, const btVector3& to) {
    SolidRay callback(from, to);
    world.rayTest(from, to, callback);
    // On a miss `point` holds no meaningful value, so callers must check `hit` first.
    if (!callback.hasHit()) return {};
    return {true, callback.m_hitPointWorld, callback.m_collisionObject};
}

SphereProbe::SphereProbe(float radius) : shape_(radius) { object_.setCollisionShape(&shape_); }

// Touches pile up over successive probes until clear() is called.
void SphereProbe::probe(btCollisionWorld& world, const btVector3& centre) {
    object_.setWorldTransform(btTransform(btQuaternion::getIdentity(), centre));
    TouchCollector collector(object_, touched_);
    world.contactTest(&object_, collector);
}

const std::vector<SphereProbe::Touch>& SphereProbe::touched() {
    // std::unique drops only adjacent repeats, so the sort has to come first.
    std::sort(touched_.begin(), touched_.end());
    touched_.erase(std::unique(touched_.begin(), touched_.end()), touched_.end());
    return touched_;
}

}  // namespace zw::bench
