#pragma once
// Ties the Rigidbody on this object to `connected_body` with a Bullet joint:
// a cone with twist (shoulders, hips, neck, spine) or a hinge (elbows,
// knees). The joint sits at `anchor` and turns about `axis`, both in this
// object's own space; the two bodies keep the placement they have when the
// joint is made. The joint is made once both bodies are simulated and is
// dropped when either goes, so a cloned ragdoll gets joints of its own.
// Bodies joined to each other, directly or through others, never collide.
#include "engine/math/vector3.h"
#include "engine/physics/physics_link.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace zw {

class Rigidbody;

class RagdollJoint : public Cloneable<RagdollJoint> {
public:
    enum class Kind { ConeTwist, Hinge };

    Ref<Rigidbody> connected_body;
    Kind kind = Kind::ConeTwist;
    Vector3 anchor;                 // local to this object
    Vector3 axis = Vector3::up();   // twist axis of a cone, turning axis of a hinge
    // Cone: the two swing spans and the twist span, degrees either side.
    float swing1_degrees = 30.0f;
    float swing2_degrees = 30.0f;
    float twist_degrees = 20.0f;
    // Hinge: the turning range in degrees.
    float hinge_low_degrees = -90.0f;
    float hinge_high_degrees = 0.0f;

    // True while Bullet holds a joint for this component.
    bool is_connected() const;

    void remap_clone_links(const CloneMap& map) override;
    void on_enable() override;
    void on_disable() override;
    ~RagdollJoint() override;

    // For the physics system only.
    PhysicsLink<detail::JointRecord>& physics_link() { return link_; }

private:
    PhysicsLink<detail::JointRecord> link_;
};

}  // namespace zw
