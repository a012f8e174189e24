#pragma once
// A body the simulation moves: it owns the colliders on its object and on
// children that have no Rigidbody of their own, falls under gravity, takes
// forces and pushes, and writes its placement back to its transform after
// each physics step. A kinematic body is moved by its transform instead and
// pushes the others aside.
//
// Velocity, forces and pushes given before the body is switched on, or in the
// same frame as its switch-on, are kept and applied once it is simulated.
#include "engine/math/vector3.h"
#include "engine/physics/physics_link.h"
#include "engine/scene/component.h"

namespace zw {

enum class ForceMode {
    Force,           // mass * acceleration, spread over the next physics step
    Acceleration,    // like Force, but ignores the mass
    Impulse,         // an instant change of momentum
    VelocityChange,  // an instant change of velocity, ignoring the mass
};

class Rigidbody : public Cloneable<Rigidbody> {
public:
    float mass = 1.0f;
    bool use_gravity = true;
    bool is_kinematic = false;
    float drag = 0.0f;            // linear damping, per second
    float angular_drag = 0.05f;   // angular damping, per second
    // A body rests once its speeds have stayed below these for
    // `seconds_to_sleep` (at most 2, the simulation's own wait); bodies held
    // together by joints or contacts rest together. A push, a move by game
    // code or a moving body touching it wakes it.
    float sleep_speed = 0.8f;          // metres a second
    float sleep_angular_speed = 1.0f;  // radians a second
    float seconds_to_sleep = 2.0f;

    Vector3 velocity() const;
    void set_velocity(Vector3 velocity);
    Vector3 angular_velocity() const;  // radians per second about each world axis
    void set_angular_velocity(Vector3 velocity);
    // Where the simulation has the body now (its transform after the next write-back).
    Vector3 position() const;

    // Kinematic bodies ignore forces and pushes, as they are moved by hand.
    void add_force(Vector3 force, ForceMode mode = ForceMode::Force);
    // A push away from `centre`, full strength at the centre, falling off
    // linearly with the body's distance from it and zero beyond `radius`.
    // `upwards` lowers the apparent centre by that much, which lifts bodies.
    void add_explosion_force(float force, Vector3 centre, float radius, float upwards = 0.0f,
                             ForceMode mode = ForceMode::Force);

    bool is_sleeping() const;
    void wake_up();

    void on_enable() override;
    void on_disable() override;
    ~Rigidbody() override;

    // For the physics system only: what was given while no simulated body existed.
    struct Pending {
        Vector3 velocity;
        Vector3 angular_velocity;
        Vector3 force;  // to apply during the next step
    };
    Pending& pending() { return pending_; }
    PhysicsLink<detail::Body>& physics_link() { return link_; }

private:
    Pending pending_;
    PhysicsLink<detail::Body> link_;
};

}  // namespace zw
