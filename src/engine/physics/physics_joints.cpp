// Bullet constraints for RagdollJoint. A joint waits until both of its
// bodies are simulated, so the order in which a cloned ragdoll's parts
// switch on does not matter; it is dropped when either body goes.
//
// Bodies joined to each other, directly or through others, make a figure,
// and no two parts of one figure collide. Bullet by itself keeps apart only
// the two bodies of each joint; a fallen zombie's trunk, arms and legs
// pressing on one another made a sixth of what its fall cost, for contacts
// hardly anyone sees in a tumbling body that lies for four seconds.
#include <algorithm>
#include <numeric>

#include "engine/math/mathf.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/physics_impl.h"
#include "engine/physics/ragdoll_joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"

namespace zw {

using detail::Body;
using detail::BodyKind;
using detail::JointRecord;

namespace {

Body* simulated_body(Rigidbody* rigidbody) { return rigidbody != nullptr ? rigidbody->physics_link().record : nullptr; }

// The joint's frame in the world: at the anchor, its main axis along the
// joint axis (x for Bullet's cone twist, z for its hinge).
btTransform joint_frame(const RagdollJoint& joint) {
    const Transform& transform = joint.transform();
    Vector3 axis = transform.transform_direction(joint.axis).normalized();
    if (axis == Vector3::zero()) axis = Vector3::up();
    const Vector3 main_axis = joint.kind == RagdollJoint::Kind::Hinge ? Vector3::forward() : Vector3::right();
    return detail::to_bullet(transform.transform_point(joint.anchor), Quaternion::from_to_rotation(main_axis, axis));
}

std::unique_ptr<btTypedConstraint> make_constraint(const RagdollJoint& joint, btRigidBody& own, btRigidBody& other,
                                                   const btTransform& own_frame, const btTransform& other_frame) {
    if (joint.kind == RagdollJoint::Kind::Hinge) {
        auto hinge = std::make_unique<btHingeConstraint>(own, other, own_frame, other_frame);
        hinge->setLimit(joint.hinge_low_degrees * deg_to_rad, joint.hinge_high_degrees * deg_to_rad);
        return hinge;
    }
    auto cone = std::make_unique<btConeTwistConstraint>(own, other, own_frame, other_frame);
    cone->setLimit(joint.swing1_degrees * deg_to_rad, joint.swing2_degrees * deg_to_rad,
                   joint.twist_degrees * deg_to_rad);
    return cone;
}

}  // namespace

void PhysicsSystem::Impl::add_joint(PhysicsSystem& system, RagdollJoint& joint) {
    if (joint.physics_link().linked()) return;
    auto record = std::make_unique<JointRecord>();
    record->joint = &joint;
    joint.physics_link().system = &system;
    joint.physics_link().record = record.get();
    joints.push_back(std::move(record));
    joints_pending = true;
}

void PhysicsSystem::Impl::remove_joint(RagdollJoint& joint) {
    JointRecord* record = joint.physics_link().record;
    joint.physics_link().clear();
    if (record == nullptr) return;
    disconnect(*record);
    std::erase_if(joints, [&](const auto& owned) { return owned.get() == record; });
}

void PhysicsSystem::Impl::connect_pending_joints() {
    joints_pending = false;
    for (auto& record : joints) {
        if (record->constraint) continue;
        const RagdollJoint& joint = *record->joint;
        Body* own = simulated_body(joint.game_object().get_component<Rigidbody>());
        Body* other = simulated_body(joint.connected_body.get());
        if (own == nullptr || other == nullptr || own == other) continue;
        // Both frames come from the transforms, where the bodies are about to
        // be placed even if game code moved them since they last stepped.
        const btTransform world_frame = joint_frame(joint);
        record->constraint = make_constraint(joint, *own->rigid(), *other->rigid(),
                                             frame_transform(*own).inverse() * world_frame,
                                             frame_transform(*other).inverse() * world_frame);
        // The figure keeps the two apart (regroup_figures), without Bullet's
        // per-body ignore lists.
        dynamics.addConstraint(record->constraint.get(), false);
        record->own = own;
        record->other = other;
    }
    regroup_figures();
}

void PhysicsSystem::Impl::regroup_figures() {
    auto& rigid = list(BodyKind::Rigid);
    std::vector<std::size_t>& leader = figure_leaders;
    leader.resize(rigid.size());
    std::iota(leader.begin(), leader.end(), std::size_t{0});
    auto find = [&](std::size_t i) {
        while (leader[i] != i) i = leader[i] = leader[leader[i]];
        return i;
    };
    // Each joint merges its bodies' figures, led by the earlier body.
    for (const auto& record : joints) {
        if (!record->constraint) continue;
        std::size_t a = find(record->own->slot);
        std::size_t b = find(record->other->slot);
        if (a == b) continue;
        if (rigid[b]->serial < rigid[a]->serial) std::swap(a, b);
        leader[b] = a;
    }
    std::vector<int>& size = figure_sizes;
    size.assign(rigid.size(), 0);
    for (std::size_t i = 0; i < rigid.size(); ++i) ++size[find(i)];
    std::vector<std::pair<Body*, std::uint64_t>> changed;  // each with the figure it had
    for (std::size_t i = 0; i < rigid.size(); ++i) {
        const std::size_t head = find(i);
        const std::uint64_t figure = size[head] > 1 ? rigid[head]->serial : 0;
        if (figure == rigid[i]->figure) continue;
        changed.emplace_back(rigid[i].get(), rigid[i]->figure);
        rigid[i]->figure = figure;
    }
    // Parts that left a figure may meet what they were kept from; pairs
    // within a figure made before it was known are dropped.
    for (const auto& [body, was] : changed) {
        if (was != 0) find_pairs_again(*body);
    }
    for (const auto& [body, was] : changed) {
        if (body->figure != 0) drop_pairs_within_figure(*body);
    }
}

void PhysicsSystem::Impl::find_pairs_again(Body& body) {
    btBroadphaseProxy* proxy = body.object->getBroadphaseHandle();
    if (proxy == nullptr) return;
    dynamics_broadphase.setAabbForceUpdate(proxy, proxy->m_aabbMin, proxy->m_aabbMax, &dynamics_dispatcher);
}

void PhysicsSystem::Impl::drop_pairs_within_figure(Body& body) {
    btBroadphaseProxy* proxy = body.object->getBroadphaseHandle();
    if (proxy == nullptr) return;
    btOverlappingPairCache& cache = *dynamics.getPairCache();
    for (const auto& other : list(BodyKind::Rigid)) {
        if (other.get() == &body || other->figure != body.figure) continue;
        btBroadphaseProxy* other_proxy = other->object->getBroadphaseHandle();
        if (other_proxy == nullptr || cache.findPair(proxy, other_proxy) == nullptr) continue;
        cache.removeOverlappingPair(proxy, other_proxy, &dynamics_dispatcher);
    }
}

void PhysicsSystem::Impl::disconnect(JointRecord& record) {
    if (!record.constraint) return;
    dynamics.removeConstraint(record.constraint.get());
    record.constraint.reset();
    record.own = nullptr;
    record.other = nullptr;
    joints_pending = true;
}

void PhysicsSystem::Impl::disconnect_joints_of(const Body& body) {
    for (auto& record : joints) {
        if (record->own == &body || record->other == &body) disconnect(*record);
    }
}

}  // namespace zw
