#pragma once
// The physics of one world, on Bullet. It keeps three collision worlds:
//  - the dynamics world: rigid bodies, and static colliders that have stood
//    still for a few steps (ground, walls, props), which bodies collide with;
//  - the moving world: colliders without a Rigidbody whose objects game code
//    moves (a zombie's hit boxes), one compound per root object, kept out of
//    pair finding because they only answer queries;
//  - the trigger world: trigger volumes, which only report overlaps.
// Queries look at all three; rays walk the trees nearest first and stop at
// the first hit.
//
// Each fixed step (driven by the world): moved transforms are pushed in, the
// simulation runs, bodies write their placement back, and in
// after_physics_step the trigger volumes report what entered and left them.
// Colliders, bodies and joints register themselves when switched on (if the
// world has a PhysicsSystem) and leave when switched off or destroyed.
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/vector3.h"
#include "engine/physics/layers.h"
#include "engine/physics/raycast_hit.h"
#include "engine/scene/world_system.h"

namespace zw {

class Collider;
class RagdollJoint;
class Rigidbody;

// How many queries were asked since the system was made, for benchmarks.
struct QueryCounts {
    long long rays = 0;  // line casts included
    long long overlaps = 0;
};

class PhysicsSystem : public WorldSystem {
public:
    PhysicsSystem();
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;
    ~PhysicsSystem() override;

    // The first collider along the ray within max_distance whose object is on
    // a layer of `mask`; colliders that contain the origin are not struck.
    std::optional<RaycastHit> raycast(Vector3 origin, Vector3 direction, float max_distance,
                                      LayerMask mask = default_raycast_mask,
                                      QueryTriggers triggers = QueryTriggers::Ignore);
    std::optional<RaycastHit> linecast(Vector3 from, Vector3 to, LayerMask mask = default_raycast_mask,
                                       QueryTriggers triggers = QueryTriggers::Ignore);
    // Every collider touching the ball, in the order they were made.
    std::vector<Collider*> overlap_sphere(Vector3 centre, float radius, LayerMask mask = all_layers,
                                          QueryTriggers triggers = QueryTriggers::Collide);

    void set_gravity(Vector3 gravity);
    Vector3 gravity() const;
    // Passes the solver makes over joints and contacts each step (Bullet's
    // default is 10); fewer cost less and hold joints and stacks less firmly.
    // Kept within 1 to 100.
    void set_solver_iterations(int iterations);
    int solver_iterations() const;
    // Objects on ignored layer pairs neither collide nor trigger each other.
    void ignore_layer_collision(int a, int b, bool ignore = true);
    bool layers_collide(int a, int b) const;
    QueryCounts query_counts() const;

    // Queries and steps bring moved objects in by themselves: every body
    // watches its frame's root (transform.h), so only bodies under a root
    // that moved, or that has something moved below it, are read again.
    // This call does the same at once.
    void sync_transforms();

    void attach(World& world) override;
    void begin_frame() override;
    void physics_step(float seconds) override;
    void after_physics_step() override;
    void before_scene_unload() override;

    // Called by the components themselves.
    void add_collider(Collider& collider);
    void remove_collider(Collider& collider);
    void add_rigidbody(Rigidbody& body);
    void remove_rigidbody(Rigidbody& body);
    void add_joint(RagdollJoint& joint);
    void remove_joint(RagdollJoint& joint);
    // A component going away with its world: drop it without any callbacks.
    void forget_collider(Collider& collider);
    void forget_rigidbody(Rigidbody& body);
    void forget_joint(RagdollJoint& joint);

    struct Impl;
    Impl& impl() { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace zw
