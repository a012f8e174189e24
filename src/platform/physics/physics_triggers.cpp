// Finding what each trigger volume overlaps after a step. Bullet's contact
// test does the shape work against all three worlds; a compound reports the
// child it touched, which names the collider.
#include <algorithm>

#include "platform/physics/collider.h"
#include "platform/physics/physics_impl.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/game_object.h"

namespace zw {

using detail::Body;
using detail::BodyKind;

namespace {

using Touch = std::pair<const btCollisionObject*, const btCollisionShape*>;

class TouchGatherer : public btCollisionWorld::ContactResultCallback {
public:
    TouchGatherer(const btCollisionObject& self, std::vector<Touch>& found) : self_(self), found_(found) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return static_cast<const btCollisionObject*>(proxy->m_clientObject)->getUserPointer() != nullptr;
    }
    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        const btCollisionObjectWrapper* other = a->getCollisionObject() == &self_ ? b : a;
        found_.emplace_back(other->getCollisionObject(), other->getCollisionShape());
        return 0;
    }

private:
    const btCollisionObject& self_;
    std::vector<Touch>& found_;
};

// Two parts of one object, or of one rigid body, never trigger each other.
bool may_trigger(const Collider& a, const Collider& b, const std::array<LayerMask, layer_count>& collides) {
    if (&a == &b || &a.game_object() == &b.game_object()) return false;
    const Rigidbody* body_a = a.attached_rigidbody();
    if (body_a != nullptr && body_a == b.attached_rigidbody()) return false;
    const int layer_a = a.game_object().layer();
    if (layer_a < 0 || layer_a >= layer_count) return false;
    return (collides[static_cast<std::size_t>(layer_a)] & layer_bit(b.game_object().layer())) != 0;
}

}  // namespace

void PhysicsSystem::Impl::detect_triggers() {
    std::vector<TriggerPairs::Pair> now;
    std::vector<Touch> touches;
    for (auto& trigger : list(BodyKind::Trigger)) {
        if (trigger->home == nullptr || trigger->members.empty()) continue;
        btCollisionObject& object = *trigger->object;
        touches.clear();
        TouchGatherer gatherer(object, touches);
        dynamics.contactTest(&object, gatherer);
        moving.contactTest(&object, gatherer);
        triggers.contactTest(&object, gatherer);
        Collider& self = *trigger->members.front().collider;
        for (const auto& [other_object, shape] : touches) {
            auto* other = static_cast<Body*>(other_object->getUserPointer());
            detail::Member* member = other != nullptr ? other->member_for_shape(shape) : nullptr;
            if (member == nullptr || !may_trigger(self, *member->collider, collides)) continue;
            now.push_back(TriggerPairs::make(self, *member->collider));
        }
    }
    std::sort(now.begin(), now.end());
    now.erase(std::unique(now.begin(), now.end()), now.end());
    trigger_pairs.update(std::move(now));
}

}  // namespace zw
