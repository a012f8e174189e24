#pragma once
// An object that walks the navmesh: it steers to a destination round walls
// and other agents, or is moved directly by an offset, and its transform
// follows it each frame. The steering is done by the world's
// NavigationSystem; the agent joins its crowd while it is active and enabled
// (as soon as the mesh is built, if it is not yet) and leaves it when it is
// switched off or destroyed. A clone starts with no path, no destination and
// not stopped: only the tuning below is copied from the original.
#include <cstdint>

#include "engine/math/vector3.h"
#include "engine/scene/component.h"

namespace zw {

class NavigationSystem;

class NavMeshAgent : public Cloneable<NavMeshAgent> {
public:
    NavMeshAgent() = default;
    NavMeshAgent(const NavMeshAgent&) = default;
    ~NavMeshAgent() override;

    // Tuning; changes reach the crowd at the next frame step.
    float speed = 3.5f;  // metres per second
    float acceleration = 8.0f;  // metres per second per second
    float stopping_distance = 0.0f;
    float radius = 0.4f;
    float height = 2.0f;
    // 0..99, lower is more important: a more important agent gives way less.
    int avoidance_priority = 50;
    // Turn the object toward where it walks.
    bool update_rotation = true;
    float angular_speed = 120.0f;  // degrees per second, when update_rotation

    // Walks to the point of the mesh nearest `target`. False, and the old
    // destination kept, when the mesh is built but has nothing near the
    // target. Before the mesh is built the destination is kept and taken up
    // once it is.
    bool set_destination(Vector3 target);
    // Where the agent is heading (on the mesh once placed); its own
    // position when it has no destination.
    Vector3 destination() const;
    bool has_destination() const { return state_.has_destination; }

    // A stopped agent keeps its destination but brakes and stands.
    bool is_stopped() const { return state_.stopped; }
    void set_is_stopped(bool stopped);

    Vector3 velocity() const;
    // Along the path as far as it is known, then straight on to the
    // destination; 0 without a destination.
    float remaining_distance() const;

    // Slides the agent by `offset` along the mesh surface: into a wall or
    // over the edge of the floor it stops at the boundary. Does nothing while
    // the agent is not on the mesh.
    void move(Vector3 offset);
    // Puts the agent at the point of the mesh nearest `position`, keeping its
    // destination. False, and nothing moved, when the mesh has nothing near
    // or the agent belongs to no navigation. Before the mesh is built the
    // object is moved and joins the mesh there.
    bool warp(Vector3 position);
    bool is_on_navmesh() const;

    void on_enable() override;
    void on_disable() override;

private:
    friend class NavigationSystem;

    // Live state belonging to this agent only, never copied into a clone.
    // What the navigation walks every frame (its crowd slot, where it last
    // put the object, the motion it glides on) is the system's own, in its
    // array of glides at the agent's registry slot.
    struct LiveState {
        NavigationSystem* system = nullptr;  // set while registered
        int registry_slot = -1;

        bool has_destination = false;
        bool destination_placed = false;  // placed on the current mesh
        Vector3 requested_destination;
        Vector3 placed_destination;
        std::uint64_t placed_polygon = 0;  // a dtPolyRef
        bool stopped = false;
        // Within stopping distance: the crowd's target is released so the
        // agent brakes, and taken up again if it is pushed away.
        bool holding = false;
        // Where the crowd last planned this agent's path to.
        float planned_target[3] = {0.0f, 0.0f, 0.0f};

        LiveState() = default;
        LiveState(const LiveState&) {}
        LiveState& operator=(const LiveState&) = delete;
    };

    LiveState state_;
};

}  // namespace zw
