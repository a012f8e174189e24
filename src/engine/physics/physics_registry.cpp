// Colliders, rigid bodies and their Bullet objects coming and going. Changes
// are recorded at once and the Bullet side is rebuilt lazily, before the next
// query or step, so a zombie whose six hit boxes switch on one by one costs
// one compound build rather than six.
#include <algorithm>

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

std::unique_ptr<btCollisionShape> make_shape(const detail::Primitive& shape) {
    constexpr float smallest = 1e-3f;
    switch (shape.kind) {
        case ColliderGeometry::Kind::Box: {
            const Vector3& h = shape.half_extents;
            return std::make_unique<btBoxShape>(
                btVector3(std::max(h.x, smallest), std::max(h.y, smallest), std::max(h.z, smallest)));
        }
        case ColliderGeometry::Kind::Sphere:
            return std::make_unique<btSphereShape>(std::max(shape.radius, smallest));
        case ColliderGeometry::Kind::Capsule: {
            const float radius = std::max(shape.radius, smallest);
            const float length = 2.0f * shape.half_segment;
            if (shape.axis == 0) return std::make_unique<btCapsuleShapeX>(radius, length);
            if (shape.axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, length);
            return std::make_unique<btCapsuleShape>(radius, length);
        }
    }
    return nullptr;
}

// A rigid body made of one collider at its own origin (each part of a
// ragdoll) is that collider's shape: Bullet meets a compound through a tree
// of its children and a manifold of its own per child, which cost a body of
// one child a few per cent of its step and more of each trigger test
// against it. Hit boxes stay compounds, whose members move in their frame.
bool is_bare_shape(const Body& body) {
    return body.kind == BodyKind::Rigid && body.members.size() == 1 &&
           body.members.front().local == btTransform::getIdentity();
}

int depth_of(const Transform& transform) {
    int depth = 0;
    for (const Transform* t = transform.parent(); t != nullptr; t = t->parent()) ++depth;
    return depth;
}

}  // namespace

Member* Body::member_for_shape(const btCollisionShape* shape) {
    for (Member& member : members) {
        if (member.shape.get() == shape) return &member;
    }
    return nullptr;
}

void PhysicsSystem::Impl::add_collider(PhysicsSystem& system, Collider& collider) {
    if (collider.physics_link().linked()) return;
    collider.physics_link().system = &system;
    bind(collider);
}

void PhysicsSystem::Impl::remove_collider(Collider& collider, bool notify) {
    if (!collider.physics_link().linked()) return;
    unbind(collider);
    std::erase(rebind_queue, &collider);
    collider.physics_link().clear();
    trigger_pairs.remove(collider, notify);
}

void PhysicsSystem::Impl::bind(Collider& collider) {
    Body* target = nullptr;
    if (collider.is_trigger) {
        target = &create_body(BodyKind::Trigger, collider.transform());
    } else if (Body* rigid = nearest_rigid(collider.transform())) {
        target = rigid;
    } else {
        Transform& root = *collider.transform().root();
        auto found = groups.find(&root);
        if (found != groups.end() && found->second->frame_life.expired()) {
            // A new root where a destroyed one was: the old group's members
            // have moved elsewhere and are placed again.
            for (Member& member : found->second->members) rebind_queue.push_back(member.collider);
            groups.erase(found);
            found = groups.end();
        }
        target = found != groups.end() ? found->second : &create_body(BodyKind::Group, root);
    }
    Member member;
    member.collider = &collider;
    member.transform = &collider.transform();
    member.object = &collider.game_object();
    member.order = collider.creation_order();
    target->members.push_back(std::move(member));
    collider.physics_link().record = target;
    mark_dirty(*target);
}

bool PhysicsSystem::Impl::unbind(Collider& collider) {
    Body* body = collider.physics_link().record;
    if (body == nullptr) return false;
    collider.physics_link().record = nullptr;
    auto found = std::find_if(body->members.begin(), body->members.end(),
                              [&](const Member& member) { return member.collider == &collider; });
    if (found != body->members.end()) {
        if (found->shape) body->retired.push_back(std::move(found->shape));
        body->members.erase(found);
    }
    if (body->members.empty() && body->kind != BodyKind::Rigid) {
        destroy_body(*body);
        return true;
    }
    mark_dirty(*body);
    return false;
}

void PhysicsSystem::Impl::add_rigidbody(PhysicsSystem& system, Rigidbody& rigidbody) {
    if (rigidbody.physics_link().linked()) return;
    Body& body = create_body(BodyKind::Rigid, rigidbody.transform());
    body.rigidbody = &rigidbody;
    body.depth = depth_of(rigidbody.transform());
    rigidbody.physics_link().system = &system;
    rigidbody.physics_link().record = &body;
    create_rigid_object(body);
    write_back_order_stale = true;
    joints_pending = true;
    rebind_subtree(rigidbody.transform());
}

void PhysicsSystem::Impl::remove_rigidbody(Rigidbody& rigidbody, bool rebind_colliders) {
    Body* body = rigidbody.physics_link().record;
    if (body == nullptr) return;
    Rigidbody::Pending& kept = rigidbody.pending();
    kept.velocity = detail::from_bullet(body->rigid()->getLinearVelocity());
    kept.angular_velocity = detail::from_bullet(body->rigid()->getAngularVelocity());
    std::vector<Collider*> orphans;
    for (Member& member : body->members) {
        member.collider->physics_link().record = nullptr;
        orphans.push_back(member.collider);
        if (member.shape) body->retired.push_back(std::move(member.shape));
    }
    body->members.clear();
    destroy_body(*body);
    rigidbody.physics_link().clear();
    for (auto& trigger : list(BodyKind::Trigger)) {
        if (trigger->riding_on != &rigidbody) continue;
        trigger->riding_on = nullptr;
        mark_dirty(*trigger);
    }
    if (!rebind_colliders) return;
    for (Collider* collider : orphans) bind(*collider);
}

// Colliders under a body that has just switched on move into it (unless a
// nearer body holds them).
void PhysicsSystem::Impl::rebind_subtree(Transform& top) {
    for (Collider* collider : top.game_object().get_components_in_children<Collider>()) {
        if (!collider->physics_link().linked()) continue;
        if (collider->is_trigger) {
            // Rebuilt to learn the body it now rides on.
            if (Body* trigger = collider->physics_link().record) mark_dirty(*trigger);
            continue;
        }
        Body* current = collider->physics_link().record;
        if (current != nullptr && current == nearest_rigid(collider->transform())) continue;
        unbind(*collider);
        bind(*collider);
    }
}

Body& PhysicsSystem::Impl::create_body(BodyKind kind, Transform& frame) {
    auto& bodies_of_kind = list(kind);
    auto body = std::make_unique<Body>();
    body->kind = kind;
    body->frame = &frame;
    body->frame_life = frame.lifetime_token();
    body->slot = bodies_of_kind.size();
    body->serial = ++bodies_made;
    body->watch.queue = &moved_bodies;
    frame.root()->watch(body->watch);
    finder.open(*body);
    Body& made = *body;
    bodies_of_kind.push_back(std::move(body));
    if (kind == BodyKind::Group) groups[&frame] = &made;
    return made;
}

void PhysicsSystem::Impl::destroy_body(Body& body) {
    if (body.kind == BodyKind::Rigid) {
        disconnect_joints_of(body);
        std::erase(write_back_order, &body);
    }
    leave_home(body);
    finder.close(body);
    if (body.finder_moved) std::erase(finder_queue, &body);
    if (body.queued) std::erase(moved_bodies, &body);
    std::erase(dirty, &body);
    if (body.kind == BodyKind::Group) {
        auto found = groups.find(body.frame);
        if (found != groups.end() && found->second == &body) groups.erase(found);
    }
    auto& bodies_of_kind = list(body.kind);
    const std::size_t slot = body.slot;
    if (slot + 1 != bodies_of_kind.size()) {
        std::swap(bodies_of_kind[slot], bodies_of_kind.back());
        bodies_of_kind[slot]->slot = slot;
    }
    bodies_of_kind.pop_back();
}

Body* PhysicsSystem::Impl::nearest_rigid(const Transform& start) const {
    for (const Transform* t = &start; t != nullptr; t = t->parent()) {
        Rigidbody* rigidbody = t->game_object().get_component<Rigidbody>();
        if (rigidbody != nullptr && rigidbody->physics_link().record != nullptr) return rigidbody->physics_link().record;
    }
    return nullptr;
}

void PhysicsSystem::Impl::mark_dirty(Body& body) {
    if (body.dirty) return;
    body.dirty = true;
    dirty.push_back(&body);
}

void PhysicsSystem::Impl::flush() {
    for (;;) {
        if (!rebind_queue.empty()) {
            std::vector<Collider*> queue;
            queue.swap(rebind_queue);
            for (Collider* collider : queue) {
                if (!collider->physics_link().linked()) continue;
                unbind(*collider);
                bind(*collider);
            }
            continue;
        }
        if (dirty.empty()) break;
        std::vector<Body*> batch;
        batch.swap(dirty);
        for (Body* body : batch) {
            body->dirty = false;
            if (!rebind_misfits(*body)) rebuild(*body);
        }
    }
    if (joints_pending) connect_pending_joints();
}

// Members that no longer belong here (turned trigger or solid, or moved out
// from under the body's frame) go where they belong now. True when any
// went, which leaves the body gone or due for another rebuild.
bool PhysicsSystem::Impl::rebind_misfits(Body& body) {
    std::vector<Collider*> misfits;
    const bool frame_gone = body.frame_life.expired();
    for (const Member& member : body.members) {
        const bool fits = !frame_gone && member.collider->is_trigger == (body.kind == BodyKind::Trigger) &&
                          placement_in_frame(*member.collider, *body.frame).has_value();
        if (!fits) misfits.push_back(member.collider);
    }
    for (Collider* collider : misfits) {
        const bool body_gone = unbind(*collider);
        bind(*collider);
        if (body_gone) break;  // its last member: nothing else was left in it
    }
    return !misfits.empty();
}

void PhysicsSystem::Impl::rebuild(Body& body) {
    const detail::Home home = body.home != detail::Home::none ? body.home : first_home(body.kind);
    leave_home(body);
    for (Member& member : body.members) build_member(body, member);
    attach_shapes(body);
    body.layers = 0;
    for (const Member& member : body.members) body.layers |= layer_bit(member.collider->game_object().layer());
    if (body.kind == BodyKind::Trigger) {
        const Body* rigid = nearest_rigid(*body.frame);
        body.riding_on = rigid != nullptr ? rigid->rigidbody : nullptr;
    }
    // Re-inserted with its new shape and layers.
    drop_finder_proxy(body);
    mark_finder_moved(body);
    if (body.kind == BodyKind::Rigid) {
        apply_settings(body);
    } else {
        body.frame_stamp = body.frame->world_stamp();
        btTransform placed = frame_transform(body);
        if (body.kind == BodyKind::Trigger) placed = placed * body.trigger_local;
        body.object->setWorldTransform(placed);
    }
    enter_home(body, home);
    if (body.kind == BodyKind::Rigid && body.frame_stamp != body.frame->world_stamp()) {
        body.frame_stamp = body.frame->world_stamp();
        place_body(body, true);
    }
}

void PhysicsSystem::Impl::build_member(Body& body, Member& member) {
    Collider& collider = *member.collider;
    member.layer = member.object->layer();
    member.geometry = collider.geometry();
    member.placement = placement_in_frame(collider, *body.frame).value_or(detail::FramePlacement{});
    member.primitive = detail::scaled_primitive(member.geometry, member.placement.scale);
    member.local = detail::to_bullet(member.placement.position, member.placement.rotation);
    if (member.shape) body.retired.push_back(std::move(member.shape));
    member.shape = make_shape(member.primitive);
    // A contact with a compound's child names the member by this index.
    member.shape->setUserIndex(static_cast<int>(&member - body.members.data()));
    member.stamp = collider.transform().world_stamp();
    member.frame_relative_stamp = collider.transform().stamp_below(*body.frame);
    body.placed_frame_scale = body.frame->lossy_scale();
    member.inputs = placement_inputs(collider, *body.frame, body.placed_frame_scale);
}

// Points the collision object at the members' new shapes. The old compound
// and shapes are freed only now that nothing refers to them.
void PhysicsSystem::Impl::attach_shapes(Body& body) {
    if (!body.object) {
        body.object = std::make_unique<btCollisionObject>();
        body.object->setUserPointer(&body);
    }
    std::unique_ptr<detail::CompoundShape> old_compound = std::move(body.compound);
    if (body.kind == BodyKind::Trigger) {
        body.trigger_local = body.members.front().local;
        body.object->setCollisionShape(body.members.front().shape.get());
        body.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                       btCollisionObject::CF_NO_CONTACT_RESPONSE);
    } else if (body.members.empty()) {
        body.object->setCollisionShape(body.placeholder.get());
    } else if (is_bare_shape(body)) {
        body.object->setCollisionShape(body.members.front().shape.get());
    } else {
        body.compound = std::make_unique<detail::CompoundShape>(true, static_cast<int>(body.members.size()));
        for (const Member& member : body.members) body.compound->addChildShape(member.local, member.shape.get());
        body.object->setCollisionShape(body.compound.get());
        if (body.kind == BodyKind::Group) body.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    }
    body.shape_box = body.compound ? detail::ShapeBox::of(*body.compound)
                                   : detail::ShapeBox::of(*body.object->getCollisionShape());
    old_compound.reset();
    body.retired.clear();
}

// Body-less colliders start among the moving ones until they have stood still.
detail::Home PhysicsSystem::Impl::first_home(BodyKind kind) {
    switch (kind) {
        case BodyKind::Rigid: return detail::Home::dynamics;
        case BodyKind::Group: return detail::Home::moving;
        case BodyKind::Trigger: return detail::Home::triggers;
    }
    return detail::Home::moving;
}

void PhysicsSystem::Impl::enter_home(Body& body, detail::Home home) {
    if (body.home != detail::Home::none) return;
    body.home = home;
    if (body.kind == BodyKind::Rigid) {
        dynamics.addRigidBody(body.rigid(), static_cast<int>(body.layers),
                              static_cast<int>(collision_mask(body.layers)));
        return;
    }
    if (home == detail::Home::dynamics) {
        // Standing still: Bullet need not refresh its box every step.
        body.object->forceActivationState(ISLAND_SLEEPING);
        dynamics.addCollisionObject(body.object.get(), static_cast<int>(body.layers),
                                    static_cast<int>(collision_mask(body.layers)));
        return;
    }
    // Inserted with its exact box, as Bullet inserts a new object: its first
    // move re-inserts it fat.
    body.object->forceActivationState(ACTIVE_TAG);
    btVector3 low;
    btVector3 high;
    body.object->getCollisionShape()->getAabb(body.object->getWorldTransform(), low, high);
    detail::QueryTree& tree = home == detail::Home::moving ? moving_tree : trigger_tree;
    tree.insert(body, btDbvtVolume::FromMM(low, high));
    if (home == detail::Home::moving) join_settling(body);
}

void PhysicsSystem::Impl::leave_home(Body& body) {
    switch (body.home) {
        case detail::Home::none: return;
        case detail::Home::dynamics: dynamics.removeCollisionObject(body.object.get()); break;
        case detail::Home::moving:
            leave_settling(body);
            moving_tree.remove(body);
            break;
        case detail::Home::triggers: trigger_tree.remove(body); break;
    }
    body.home = detail::Home::none;
}

}  // namespace zw
