/*
 * Puts the public physics calls on top of Impl, which owns the Bullet worlds, the bodies and the
 * joints. Each fixed step has two halves that must run in order: physics_step brings in changed
 * settings and transforms, simulates and writes placements back, then after_physics_step syncs
 * again and gathers trigger overlaps. The layer matrix and gravity live in Impl, so changing
 * either here also updates what Bullet already holds. An unloading flag, raised before a scene
 * unload and lowered at the next frame's start, changes how colliders are removed in between.
 */
#include "engine/physics/physics_system.h"

#include <algorithm>

#include "engine/physics/bullet_math.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_impl.h"
#include "engine/physics/ragdoll_joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/world.h"

namespace zw {

using detail::BodyKind;

PhysicsSystem::Impl::Impl() {
    collides.fill(all_layers);
    dynamics.setGravity(detail::to_bullet(gravity));
    // Bodies that stand still (settled static colliders, sleeping bodies)
    // keep their boxes; we refresh a static one ourselves when it moves.
    dynamics.setForceUpdateAllAabbs(false);
    // Bullet keeps only this pointer, so the filter has to live as long as the pair cache uses it.
    dynamics.getPairCache()->setOverlapFilterCallback(&pair_filter);
}

PhysicsSystem::Impl::~Impl() {
    // Joints go first because a Bullet constraint refers to its bodies; the bodies then leave
    // their worlds before they are freed, so no world is left holding a dead pointer.
    for (auto& record : joints) disconnect(*record);
    joints.clear();
    for (auto& bodies_of_kind : bodies) {
        for (auto& body : bodies_of_kind) leave_home(*body);
        bodies_of_kind.clear();
    }
}

PhysicsSystem::PhysicsSystem() : impl_(std::make_unique<Impl>()) {}

// Defined here, where Impl is a complete type, as unique_ptr needs that to delete it.
PhysicsSystem::~PhysicsSystem() = default;

std::optional<RaycastHit> PhysicsSystem::raycast(Vector3 origin, Vector3 direction, float max_distance,
                                                 LayerMask mask, QueryTriggers triggers) {
    return impl_->raycast(origin, direction, max_distance, mask, triggers);
}

std::optional<RaycastHit> PhysicsSystem::linecast(Vector3 from, Vector3 to, LayerMask mask, QueryTriggers triggers) {
    const Vector3 span = to - from;
    return impl_->raycast(from, span, span.magnitude(), mask, triggers);
}

std::vector<Collider*> PhysicsSystem::overlap_sphere(Vector3 centre, float radius, LayerMask mask,
                                                     QueryTriggers triggers) {
    return impl_->overlap_sphere(centre, radius, mask, triggers);
}

void PhysicsSystem::set_gravity(Vector3 gravity) {
    impl_->gravity = gravity;
    impl_->dynamics.setGravity(detail::to_bullet(gravity));
    // Bodies opt out of the world's gravity in apply_settings, so each one is handed the new value
    // itself.
    for (auto& body : impl_->list(BodyKind::Rigid)) {
        const bool falls = body->settings.gravity && !body->settings.kinematic;
        body->rigid()->setGravity(falls ? detail::to_bullet(gravity) : btVector3(0, 0, 0));
        // A sleeping body would otherwise hang where it rested, even with gravity reversed.
        body->rigid()->activate(true);
    }
}

Vector3 PhysicsSystem::gravity() const { return impl_->gravity; }

void PhysicsSystem::set_solver_iterations(int iterations) {
    impl_->dynamics.getSolverInfo().m_numIterations = std::clamp(iterations, 1, 100);
}

int PhysicsSystem::solver_iterations() const { return impl_->dynamics.getSolverInfo().m_numIterations; }

void PhysicsSystem::ignore_layer_collision(int a, int b, bool ignore) {
    if (a < 0 || a >= layer_count || b < 0 || b >= layer_count) return;
    auto& collides = impl_->collides;
    if (ignore) {
        // Both rows change together, keeping the matrix symmetric: ignoring 3 and 5 clears bit 5
        // in row 3 and bit 3 in row 5. That is why layers_collide can read a single row.
        collides[static_cast<std::size_t>(a)] &= ~layer_bit(b);
        collides[static_cast<std::size_t>(b)] &= ~layer_bit(a);
    } else {
        collides[static_cast<std::size_t>(a)] |= layer_bit(b);
        collides[static_cast<std::size_t>(b)] |= layer_bit(a);
    }
    impl_->drop_filtered_pairs();
}

bool PhysicsSystem::layers_collide(int a, int b) const {
    if (a < 0 || a >= layer_count || b < 0 || b >= layer_count) return false;
    return (impl_->collides[static_cast<std::size_t>(a)] & layer_bit(b)) != 0;
}

QueryCounts PhysicsSystem::query_counts() const { return impl_->queries; }

void PhysicsSystem::sync_transforms() { impl_->sync_moved(); }

void PhysicsSystem::attach(World& world) { impl_->owner_world = &world; }

void PhysicsSystem::begin_frame() { impl_->unloading = false; }

void PhysicsSystem::physics_step(float seconds) {
    Impl& impl = *impl_;
    // Must precede the sync, since it may mark bodies dirty.
    impl.refresh_settings();
    impl.sync_step();
    // Zero substeps makes Bullet take one step of exactly this length, with no fixed-step
    // splitting or interpolation of its own.
    impl.dynamics.stepSimulation(seconds, 0);
    impl.hasten_sleep();
    impl.write_back();
    // Bullet refreshes boxes before a step, not after; queries until the
    // next step want them where the bodies are now.
    impl.dynamics.updateAabbs();
    impl.moving_tree.tidy();
}

void PhysicsSystem::after_physics_step() {
    Impl& impl = *impl_;
    // Triggers riding on bodies follow them before the overlaps are taken.
    impl.sync_moved();
    impl.detect_triggers();
}

void PhysicsSystem::before_scene_unload() { impl_->unloading = true; }

void PhysicsSystem::add_collider(Collider& collider) { impl_->add_collider(*this, collider); }

// During an unload this passes false, the same quiet removal that forget_collider uses.
void PhysicsSystem::remove_collider(Collider& collider) { impl_->remove_collider(collider, !impl_->unloading); }

void PhysicsSystem::add_rigidbody(Rigidbody& body) { impl_->add_rigidbody(*this, body); }

void PhysicsSystem::remove_rigidbody(Rigidbody& body) { impl_->remove_rigidbody(body, true); }

void PhysicsSystem::add_joint(RagdollJoint& joint) { impl_->add_joint(*this, joint); }

void PhysicsSystem::remove_joint(RagdollJoint& joint) { impl_->remove_joint(joint); }

void PhysicsSystem::forget_collider(Collider& collider) { impl_->remove_collider(collider, false); }

void PhysicsSystem::forget_rigidbody(Rigidbody& body) { impl_->remove_rigidbody(body, false); }

void PhysicsSystem::forget_joint(RagdollJoint& joint) { impl_->remove_joint(joint); }

}  // namespace zw
