// Finding what each trigger volume touches after a step. The trigger finder
// keeps the pairs of boxes that may touch (with a trigger in them, on layers
// that meet); the shapes of each kept pair are then tested (by Bullet, where
// trigger_touch.h cannot give its answer for certain), and a compound
// reports the child it touched, whose index names the collider.
#include <algorithm>

#include "engine/math/prefetch.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_impl.h"
#include "engine/physics/trigger_touch.h"
#include "engine/scene/game_object.h"

namespace zw {

using detail::Body;
using detail::BodyKind;
using detail::Member;

namespace {

// The member a contact names: a child of a compound carries its index.
Member* member_for(Body& body, const btCollisionShape* shape) {
    const int index = shape->getUserIndex();
    if (index >= 0 && static_cast<std::size_t>(index) < body.members.size() &&
        body.members[static_cast<std::size_t>(index)].shape.get() == shape) {
        return &body.members[static_cast<std::size_t>(index)];
    }
    return body.member_for_shape(shape);
}

// Two parts of one object, or of one rigid body, never trigger each other.
bool may_trigger(const Member& a, const Body& body_a, const Member& b, const Body& body_b,
                 const std::array<LayerMask, layer_count>& collides) {
    if (a.object == b.object) return false;
    const Rigidbody* owner = body_a.owning_rigidbody();
    if (owner != nullptr && owner == body_b.owning_rigidbody()) return false;
    if (a.layer < 0 || a.layer >= layer_count) return false;
    return (collides[static_cast<std::size_t>(a.layer)] & layer_bit(b.layer)) != 0;
}

// What testing a pair reads, asked for a few pairs ahead in waves, each
// following pointers that the one before brought in: the bodies; their
// Bullet objects, shapes and compounds; the members and a compound's list
// of children; the children's shapes and tree nodes. In a horde of
// thousands nearly all of them are cold.
void prefetch_body(const Body& body) {
    __builtin_prefetch(&body.kind);
    __builtin_prefetch(&body.object);
    __builtin_prefetch(&body.members);
    __builtin_prefetch(&body.compound);
    __builtin_prefetch(&body.riding_on);
}

void prefetch_object(const Body& body) {
    if (!body.object) return;
    const btCollisionObject& object = *body.object;
    prefetch_bytes(&object, sizeof(btCollisionObject));
    if (body.compound) prefetch_bytes(body.compound.get(), sizeof(btCompoundShape));
}

void prefetch_members(const Body& body) {
    for (const detail::Member& member : body.members) __builtin_prefetch(&member);
    if (body.object && !body.compound) prefetch_bytes(body.object->getCollisionShape(), 2 * 64);
    if (body.compound && body.compound->getNumChildShapes() > 0) {
        prefetch_bytes(body.compound->getChildList(),
                       static_cast<std::size_t>(body.compound->getNumChildShapes()) * sizeof(btCompoundShapeChild));
    }
}

void prefetch_children(const Body& body) {
    if (!body.compound) return;
    const btCompoundShapeChild* children = body.compound->getChildList();
    for (int i = 0; i < body.compound->getNumChildShapes(); ++i) {
        prefetch_bytes(children[i].m_childShape, 2 * 64);
        if (children[i].m_node != nullptr) __builtin_prefetch(children[i].m_node);
    }
}

void prefetch_for_touch(const std::vector<detail::TriggerFinder::Pair>& pairs, std::size_t i) {
    constexpr std::size_t ahead = 3;
    auto wave = [&](std::size_t waves_ahead, void (*prefetch)(const Body&)) {
        const std::size_t at = i + waves_ahead * ahead;
        if (at >= pairs.size()) return;
        prefetch(*pairs[at].a);
        prefetch(*pairs[at].b);
    };
    wave(4, prefetch_body);
    wave(3, prefetch_object);
    wave(2, prefetch_members);
    wave(1, prefetch_children);
}

}  // namespace

void PhysicsSystem::Impl::mark_finder_moved(Body& body) {
    body.finder_box_known = false;
    if (body.finder_moved) return;
    body.finder_moved = true;
    finder_queue.push_back(&body);
}

// A body just placed has its Bullet object and shape at hand: its box is
// taken now rather than at the refresh, when reading them again would be a
// cache miss each for thousands of bodies. Any later mark drops it. A body
// still inside its fat AABB, and not due for anything else, is not even
// queued: in a jostling pile that is nearly every body, every step.
void PhysicsSystem::Impl::mark_finder_placed(Body& body) {
    finder.set_box(body, detail::TriggerFinder::box_of(body));
    if (!body.finder_moved && finder.inside_fat_aabb(body)) return;
    mark_finder_moved(body);
    body.finder_box_known = true;
}

void PhysicsSystem::Impl::drop_finder_proxy(Body& body) { finder.remove(body); }

// Boxes of the bodies that moved, changed shape or layers, or are new.
void PhysicsSystem::Impl::refresh_finder() {
    for (Body* body : finder_queue) {
        body->finder_moved = false;
        if (body->home == detail::Home::none) continue;
        finder.place(*body, collision_mask(body->layers));
    }
    finder_queue.clear();
}

// After the layer matrix changed: every body is re-inserted, so that pairs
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
    std::vector<detail::ShapeTouch>& touches = touch_scratch;
    touches.clear();
    if (!detail::certain_touches(*a.object, *b.object, touches)) {
        touches.clear();
        detail::TouchGatherer gatherer(*a.object, touches);
        pair_tests.contactPairTest(a.object.get(), b.object.get(), gatherer);
    }
    for (const auto& [shape_a, shape_b] : touches) {
        Member* member_a = member_for(a, shape_a);
        Member* member_b = member_for(b, shape_b);
        if (member_a == nullptr || member_b == nullptr) continue;
        // A compound member is only a trigger's partner; two solid parts never
        // pair. The step's sync has rebuilt any body whose colliders' trigger
        // flags changed, so a member is a trigger exactly when its body is one.
        if (a.kind != BodyKind::Trigger && b.kind != BodyKind::Trigger) continue;
        if (!may_trigger(*member_a, a, *member_b, b, collides)) continue;
        trigger_touches.push_back(
            TriggerPairs::make(*member_a->collider, member_a->order, *member_b->collider, member_b->order));
    }
}

void PhysicsSystem::Impl::detect_triggers() {
    refresh_finder();
    trigger_touches.clear();
    const std::vector<detail::TriggerFinder::Pair>& meeting = finder.meeting_pairs();
    // A few dozen pairs' bodies are still in the cache from the frame's
    // other passes, and asking for them again only costs the asking.
    constexpr std::size_t worth_prefetching = 256;
    const bool prefetch = meeting.size() >= worth_prefetching;
    for (std::size_t i = 0; i < meeting.size(); ++i) {
        if (prefetch) prefetch_for_touch(meeting, i);
        const detail::TriggerFinder::Pair& pair = meeting[i];
        if (pair.a->members.empty() || pair.b->members.empty()) continue;
        touch_pair(*pair.a, *pair.b);
    }
    std::sort(trigger_touches.begin(), trigger_touches.end());
    trigger_touches.erase(std::unique(trigger_touches.begin(), trigger_touches.end()), trigger_touches.end());
    trigger_pairs.update(trigger_touches);
}

}  // namespace zw
