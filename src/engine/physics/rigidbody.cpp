/*
 * Fronts a Bullet body that may not exist yet. Reads and pushes go straight to the Bullet body
 * while there is one and otherwise to pending_, which the physics system picks up through
 * pending(). Enabling registers the component unless it belongs to a template, and disabling or
 * destroying it withdraws it through the link.
 */
#include "engine/physics/rigidbody.h"

#include "engine/physics/bullet_math.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace zw {
namespace {

// Null both without a record and with a record that holds no rigid body, so callers need a single
// check.
btRigidBody* simulated(const PhysicsLink<detail::Body>& link) {
    return link.record != nullptr ? link.record->rigid() : nullptr;
}

}  // namespace

Vector3 Rigidbody::velocity() const {
    if (const btRigidBody* body = simulated(link_)) return detail::from_bullet(body->getLinearVelocity());
    return pending_.velocity;
}

void Rigidbody::set_velocity(Vector3 velocity) {
    if (is_kinematic) return;
    if (btRigidBody* body = simulated(link_)) {
        body->setLinearVelocity(detail::to_bullet(velocity));
        // Bullet does not move a sleeping body, so the new velocity would have no effect without
        // waking it.
        body->activate(true);
        return;
    }
    pending_.velocity = velocity;
}

Vector3 Rigidbody::angular_velocity() const {
    if (const btRigidBody* body = simulated(link_)) return detail::from_bullet(body->getAngularVelocity());
    return pending_.angular_velocity;
}

void Rigidbody::set_angular_velocity(Vector3 velocity) {
    if (is_kinematic) return;
    if (btRigidBody* body = simulated(link_)) {
        body->setAngularVelocity(detail::to_bullet(velocity));
        body->activate(true);
        return;
    }
    pending_.angular_velocity = velocity;
}

Vector3 Rigidbody::position() const {
    if (const btRigidBody* body = simulated(link_)) return detail::from_bullet(body->getWorldTransform().getOrigin());
    return transform().position();
}

void Rigidbody::add_force(Vector3 force, ForceMode mode) {
    if (is_kinematic) return;
    // Keeps the impulse division below finite when the mass is zero or negative.
    const float body_mass = mass > 0.0f ? mass : 1e-4f;
    btRigidBody* body = simulated(link_);
    switch (mode) {
        // The four modes come down to two, a force or a change of velocity. With mass 2, an
        // acceleration of 3 becomes a force of 6, and an impulse of 6 becomes a velocity change of
        // 3.
        case ForceMode::Acceleration: force *= body_mass; [[fallthrough]];
        case ForceMode::Force:
            if (body != nullptr) {
                body->applyCentralForce(detail::to_bullet(force));
            } else {
                pending_.force += force;
            }
            break;
        case ForceMode::Impulse: force /= body_mass; [[fallthrough]];
        case ForceMode::VelocityChange:
            if (body != nullptr) {
                body->setLinearVelocity(body->getLinearVelocity() + detail::to_bullet(force));
            } else {
                pending_.velocity += force;
            }
            break;
    }
    if (body != nullptr) body->activate(true);
}

void Rigidbody::add_explosion_force(float force, Vector3 centre, float radius, float upwards, ForceMode mode) {
    // Written as a negation so that a NaN radius is turned away too.
    if (!(radius > 0.0f)) return;
    const Vector3 at = position();
    const float distance = Vector3::distance(at, centre);
    if (distance > radius) return;
    // `upwards` tilts the direction only; the falloff uses the distance to the real centre. For a
    // body at (3, 0, 0), a centre at the origin, upwards 4 and radius 6, the direction is (0.6,
    // 0.8, 0) at half strength, so a force of 10 pushes with (3, 4, 0).
    Vector3 away = (at - (centre - Vector3::up() * upwards)).normalized();
    // A body exactly at the lowered centre has no direction away from it, so it is pushed straight
    // up.
    if (away == Vector3::zero()) away = Vector3::up();
    add_force(away * (force * (1.0f - distance / radius)), mode);
}

bool Rigidbody::is_sleeping() const {
    const btRigidBody* body = simulated(link_);
    // A body that is not simulated counts as awake.
    return body != nullptr && !body->isActive();
}

void Rigidbody::wake_up() {
    if (btRigidBody* body = simulated(link_)) body->activate(true);
}

void Rigidbody::on_enable() {
    if (game_object().is_template()) return;
    if (PhysicsSystem* physics = world().system<PhysicsSystem>()) physics->add_rigidbody(*this);
}

void Rigidbody::on_disable() {
    if (link_.linked()) link_.system->remove_rigidbody(*this);
}

Rigidbody::~Rigidbody() {
    if (link_.linked()) link_.system->forget_rigidbody(*this);
}

}  // namespace zw
