/*
 * Registers a collider with the world's physics system when enabled and takes it out through its
 * link when disabled or destroyed. The bounds are worked out afresh on each call from geometry()
 * and the current transform, so they need no registration.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/physics_body.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/primitive.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace zw {
namespace {

Vector3 absolute(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// Half sizes of the world box around a local box turned by `rotation`.
Vector3 turned_extents(Quaternion rotation, Vector3 half) {
    // Summing the absolute parts of the three turned half edges gives the tightest box: halves (1,
    // 2, 3) turned 90 degrees about y give (3, 2, 1).
    const Vector3 x = absolute(rotation * Vector3{half.x, 0, 0});
    const Vector3 y = absolute(rotation * Vector3{0, half.y, 0});
    const Vector3 z = absolute(rotation * Vector3{0, 0, half.z});
    return x + y + z;
}

Vector3 axis_vector(int axis) {
    return axis == 0 ? Vector3::right() : (axis == 1 ? Vector3::up() : Vector3::forward());
}

}  // namespace

Rigidbody* Collider::attached_rigidbody() const {
    // The rigidbody of the linked body wins; otherwise the nearest enabled one is taken, from this
    // object upwards.
    if (const detail::Body* body = link_.record; body != nullptr && body->rigidbody != nullptr) return body->rigidbody;
    for (const Transform* t = &transform(); t != nullptr; t = t->parent()) {
        Rigidbody* found = t->game_object().get_component<Rigidbody>();
        if (found != nullptr && found->enabled()) return found;
    }
    return nullptr;
}

Bounds Collider::bounds() const {
    const ColliderGeometry shape = geometry();
    const Transform& t = transform();
    const detail::Primitive scaled = detail::scaled_primitive(shape, t.lossy_scale());
    const Vector3 centre = t.transform_point(shape.center);
    switch (shape.kind) {
        case ColliderGeometry::Kind::Box: return {centre, turned_extents(t.rotation(), scaled.half_extents)};
        case ColliderGeometry::Kind::Sphere: return {centre, Vector3::one() * scaled.radius};
        case ColliderGeometry::Kind::Capsule: {
            // The tip is a cap's centre, and the ball round it reaches one radius further:
            // upright, half_segment 0.5 and radius 0.5 give extents (0.5, 1, 0.5).
            const Vector3 tip = absolute(t.rotation() * axis_vector(scaled.axis) * scaled.half_segment);
            return {centre, tip + Vector3::one() * scaled.radius};
        }
    }
    return {centre, Vector3::zero()};
}

void Collider::on_enable() {
    // Templates stay out of the simulation.
    if (game_object().is_template()) return;
    if (PhysicsSystem* physics = world().system<PhysicsSystem>()) physics->add_collider(*this);
}

void Collider::on_disable() {
    if (link_.linked()) link_.system->remove_collider(*this);
}

// Only reached with a live link when the world itself is going away.
Collider::~Collider() {
    if (link_.linked()) link_.system->forget_collider(*this);
}

}  // namespace zw
