// Bullet constraints for RagdollJoint. A joint waits until both of its
// bodies are simulated, so the order in which a cloned ragdoll's parts
// switch on does not matter; it is dropped when either body goes.
#include "platform/math/mathf.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/physics_impl.h"
#include "platform/physics/ragdoll_joint.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/game_object.h"

namespace zw {

using detail::Body;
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
        dynamics.addConstraint(record->constraint.get(), true);
        record->own = own;
        record->other = other;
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
