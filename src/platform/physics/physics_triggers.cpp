// Finding what each trigger volume touches after a step. A broadphase of
// its own holds a box for every body; its pair cache keeps the pairs it has
// found, looks again only round boxes that moved beyond their margin, and
// lets through only pairs with a trigger whose layers meet. The shapes of
// each kept pair are then tested by Bullet; a compound reports the child it
// touched, whose index names the collider.
#include <algorithm>

#include "platform/physics/collider.h"
#include "platform/physics/physics_impl.h"
#include "platform/scene/game_object.h"

namespace zw {

using detail::Body;
using detail::BodyKind;
using detail::Member;

namespace {

Body& body_of(btBroadphaseProxy& proxy) {
    return *static_cast<Body*>(static_cast<btCollisionObject*>(proxy.m_clientObject)->getUserPointer());
}

bool boxes_overlap(const btBroadphaseProxy& a, const btBroadphaseProxy& b) {
    return TestAabbAgainstAabb2(a.m_aabbMin, a.m_aabbMax, b.m_aabbMin, b.m_aabbMax);
}

// The member a contact names: a child of a compound carries its index.
Member* member_for(Body& body, const btCollisionShape* shape) {
    const int index = shape->getUserIndex();
    if (index >= 0 && static_cast<std::size_t>(index) < body.members.size() &&
        body.members[static_cast<std::size_t>(index)].shape.get() == shape) {
        return &body.members[static_cast<std::size_t>(index)];
    }
    return body.member_for_shape(shape);
}

class TouchGatherer : public btCollisionWorld::ContactResultCallback {
public:
    using Touch = std::pair<const btCollisionShape*, const btCollisionShape*>;  // a's, b's

    TouchGatherer(const btCollisionObject& a, std::vector<Touch>& found) : a_(a), found_(found) {}

    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* first, int, int,
                             const btCollisionObjectWrapper* second, int, int) override {
        if (first->getCollisionObject() == &a_) {
            found_.emplace_back(first->getCollisionShape(), second->getCollisionShape());
        } else {
            found_.emplace_back(second->getCollisionShape(), first->getCollisionShape());
        }
        return 0;
    }

private:
    const btCollisionObject& a_;
    std::vector<Touch>& found_;
};

// Two parts of one object, or of one rigid body, never trigger each other.
bool may_trigger(const Member& a, const Body& body_a, const Member& b, const Body& body_b,
                 const std::array<LayerMask, layer_count>& collides) {
    const GameObject& object_a = a.collider->game_object();
    const GameObject& object_b = b.collider->game_object();
    if (&object_a == &object_b) return false;
    const Rigidbody* owner = body_a.owning_rigidbody();
    if (owner != nullptr && owner == body_b.owning_rigidbody()) return false;
    const int layer_a = object_a.layer();
    if (layer_a < 0 || layer_a >= layer_count) return false;
    return (collides[static_cast<std::size_t>(layer_a)] & layer_bit(object_b.layer())) != 0;
}

}  // namespace

bool TriggerPairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    const Body& body_a = body_of(*a);
    const Body& body_b = body_of(*b);
    if (&body_a == &body_b) return false;
    if (body_a.kind != BodyKind::Trigger && body_b.kind != BodyKind::Trigger) return false;
    return (a->m_collisionFilterGroup & b->m_collisionFilterMask) != 0 &&
           (b->m_collisionFilterGroup & a->m_collisionFilterMask) != 0;
}

void PhysicsSystem::Impl::mark_finder_moved(Body& body) {
    if (body.finder_moved) return;
    body.finder_moved = true;
    finder_queue.push_back(&body);
}

void PhysicsSystem::Impl::drop_finder_proxy(Body& body) {
    if (body.finder_proxy == nullptr) return;
    finder.destroyProxy(body.finder_proxy, &trigger_dispatcher);
    body.finder_proxy = nullptr;
}

// Boxes of the bodies that moved, changed shape or layers, or are new.
void PhysicsSystem::Impl::refresh_finder() {
    for (Body* body : finder_queue) {
        body->finder_moved = false;
        if (body->home == nullptr || !body->object) continue;
        btVector3 low;
        btVector3 high;
        body->object->getCollisionShape()->getAabb(body->object->getWorldTransform(), low, high);
        if (body->finder_proxy == nullptr) {
            body->finder_proxy = finder.createProxy(low, high, body->object->getCollisionShape()->getShapeType(),
                                                    body->object.get(), static_cast<int>(body->layers),
                                                    static_cast<int>(collision_mask(body->layers)),
                                                    &trigger_dispatcher);
        } else {
            finder.setAabb(body->finder_proxy, low, high, &trigger_dispatcher);
        }
    }
    finder_queue.clear();
    // Turns the tree over and drops pairs whose boxes parted.
    finder.calculateOverlappingPairs(&trigger_dispatcher);
}

// After the layer matrix changed: every box is filed again, so that pairs
// the new matrix allows are found even between bodies that stand still.
void PhysicsSystem::Impl::reset_finder() {
    for (auto& bodies_of_kind : bodies) {
        for (auto& body : bodies_of_kind) {
            drop_finder_proxy(*body);
            mark_finder_moved(*body);
        }
    }
}

void PhysicsSystem::Impl::touch_pair(Body& a, Body& b) {
    std::vector<TouchGatherer::Touch>& touches = touch_scratch;
    touches.clear();
    TouchGatherer gatherer(*a.object, touches);
    triggers.contactPairTest(a.object.get(), b.object.get(), gatherer);
    for (const auto& [shape_a, shape_b] : touches) {
        Member* member_a = member_for(a, shape_a);
        Member* member_b = member_for(b, shape_b);
        if (member_a == nullptr || member_b == nullptr) continue;
        // A compound member is only a trigger's partner; two solid parts never pair.
        if (!member_a->collider->is_trigger && !member_b->collider->is_trigger) continue;
        if (!may_trigger(*member_a, a, *member_b, b, collides)) continue;
        trigger_touches.push_back(TriggerPairs::make(*member_a->collider, *member_b->collider));
    }
}

void PhysicsSystem::Impl::detect_triggers() {
    refresh_finder();
    trigger_touches.clear();
    btBroadphasePairArray& pairs = finder.getOverlappingPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        btBroadphasePair& pair = pairs[i];
        // The cache lets go of parted pairs a few at a time; their boxes tell.
        if (!boxes_overlap(*pair.m_pProxy0, *pair.m_pProxy1)) continue;
        Body& a = body_of(*pair.m_pProxy0);
        Body& b = body_of(*pair.m_pProxy1);
        if (a.members.empty() || b.members.empty()) continue;
        touch_pair(a, b);
    }
    std::sort(trigger_touches.begin(), trigger_touches.end());
    trigger_touches.erase(std::unique(trigger_touches.begin(), trigger_touches.end()), trigger_touches.end());
    trigger_pairs.update(trigger_touches);
}

}  // namespace zw
