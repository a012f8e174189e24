#pragma once
// The base of every collision shape on an object. A collider with a
// Rigidbody on its own object or a parent moves with that body; one without
// is static, or follows its object when game code moves it. A trigger
// collider never blocks anything: it reports what enters and leaves it
// (on_trigger_enter / on_trigger_leave on the components of both objects).
//
// Fields may be set before or right after the collider is switched on; the
// physics system reads them when it next brings its shapes up to date, and
// notices later changes once per physics step.
#include "engine/math/vector3.h"
#include "engine/physics/bounds.h"
#include "engine/physics/collider_field.h"
#include "engine/physics/collider_geometry.h"
#include "engine/physics/physics_link.h"
#include "engine/scene/component.h"

namespace zw {

class Rigidbody;

class Collider : public Component {
public:
    ColliderField<bool> is_trigger = false;
    ColliderField<Vector3> center;  // offset from the object's origin, in its own space

    void set_trigger(bool trigger) { is_trigger = trigger; }
    // The body this collider moves with: the one it is attached to while
    // switched on, else the nearest enabled Rigidbody on its object or a parent.
    Rigidbody* attached_rigidbody() const;
    // The world-space box around the shape as its transform places it now.
    Bounds bounds() const;

    virtual ColliderGeometry geometry() const = 0;

    void on_enable() override;
    void on_disable() override;
    ~Collider() override;

    // For the physics system only.
    PhysicsLink<detail::Body>& physics_link() { return link_; }

protected:
    Collider() = default;
    Collider(const Collider&) = default;

private:
    PhysicsLink<detail::Body> link_;
};

}  // namespace zw
