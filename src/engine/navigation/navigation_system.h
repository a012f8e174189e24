#pragma once
// The world's navigation: the navmesh baked with Recast from the live
// NavMeshGeometry boxes, and a DetourCrowd that steers every registered
// NavMeshAgent over it. The mesh is (re)built at the first begin_frame after
// the system is made, after a scene load or after request_rebuild(); agents
// step in frame_update with the scaled frame time, so nothing moves while the
// time scale is 0, and their transforms follow them right after. The crowd
// steers at the pace its settings give; in the frames between, the
// transforms glide on at the agents' velocities.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/navigation/detour_handles.h"
#include "engine/navigation/navigation_settings.h"
#include "engine/navigation/steering_pace.h"
#include "engine/scene/world_system.h"

struct dtCrowdAgent;

namespace zw {

class NavMeshAgent;
class Transform;
class World;

class NavigationSystem final : public WorldSystem {
public:
    explicit NavigationSystem(World& world, NavigationSettings settings = {});
    ~NavigationSystem() override;
    NavigationSystem(const NavigationSystem&) = delete;
    NavigationSystem& operator=(const NavigationSystem&) = delete;

    const NavigationSettings& settings() const { return settings_; }
    // New crowd settings take effect at once: the crowd is made again and
    // every agent rejoins where it stands, heading for its destination.
    void set_crowd_settings(const CrowdSettings& crowd);

    // Bakes at the next begin_frame.
    void request_rebuild() { rebuild_requested_ = true; }
    // Bakes now from the geometry live at this moment; false (and no mesh)
    // when there is none or the bake fails, which is logged.
    bool build_now();
    bool is_built() const { return mesh_ != nullptr; }
    int polygon_count() const { return polygon_count_; }

    // The point of the mesh nearest `point` within `max_distance`.
    std::optional<Vector3> sample_position(Vector3 point, float max_distance) const;

    int agent_count() const { return static_cast<int>(glides_.size()); }
    // The library objects, for benchmarks that time the bare calls. Null
    // while no mesh is built.
    dtCrowd* crowd() { return crowd_.get(); }
    const dtNavMesh* nav_mesh() const { return mesh_.get(); }
    const dtNavMeshQuery* nav_query() const { return query_.get(); }

    void begin_frame() override;
    void frame_update(float dt) override;
    void before_scene_unload() override;

    // Agents' side of the conversation (NavMeshAgent calls these).
    void add_agent(NavMeshAgent& agent);
    void remove_agent(NavMeshAgent& agent);
    bool request_destination(NavMeshAgent& agent, Vector3 target);
    void set_agent_stopped(NavMeshAgent& agent, bool stopped);
    void move_agent(NavMeshAgent& agent, Vector3 offset);
    bool warp_agent(NavMeshAgent& agent, Vector3 position);
    const dtCrowdAgent* crowd_agent(const NavMeshAgent& agent) const;

private:
    struct Placement {
        std::uint64_t polygon = 0;  // a dtPolyRef
        Vector3 point;
    };

    // What every frame reads and writes of one agent, kept here at its
    // registry slot so that the frame walks one array in order.
    struct Glide {
        NavMeshAgent* agent = nullptr;
        Transform* transform = nullptr;  // the agent's object's
        int crowd_index = -1;            // -1 while not in the crowd
        // What the agent last wrote to its transform; a different position
        // there means someone else moved the object.
        Vector3 written_position;
        std::uint64_t written_stamp = 0;
        // The crowd agent's position and velocity as of the crowd's last
        // update (or a direct move or warp since), which the body glides on
        // from: the frames between updates need not visit the crowd agent.
        float from[3] = {0.0f, 0.0f, 0.0f};
        float velocity[3] = {0.0f, 0.0f, 0.0f};
        // The heading the body last turned toward, and the facing it gave:
        // between the crowd's updates the heading stays the same.
        Vector3 facing_heading;
        Quaternion facing;
    };

    Glide& glide_of(const NavMeshAgent& agent);
    const Glide& glide_of(const NavMeshAgent& agent) const;
    std::optional<Placement> place(Vector3 point, Vector3 half_extents) const;
    std::optional<Placement> place_destination(Vector3 target);
    void drop_mesh();
    void make_crowd(int capacity);
    void join_crowd(NavMeshAgent& agent);
    void leave_crowd(NavMeshAgent& agent);
    void head_for_destination(NavMeshAgent& agent);
    void steer(float step, float dt);
    void glide(float dt);
    void take_crowd_motion(Glide& glide);
    void write_transform(Glide& glide);
    void follow_outside_moves(Glide& glide);
    void push_parameters(const Glide& glide);
    void follow_agent(Glide& glide, float dt);
    void hold_at_stopping_distance(Glide& glide);

    World& world_;
    NavigationSettings settings_;
    bool rebuild_requested_ = true;
    int polygon_count_ = 0;
    // Freed in reverse: the crowd and the query point into the mesh.
    NavMeshHandle mesh_;
    NavQueryHandle query_;
    CrowdHandle crowd_;
    int crowd_capacity_ = 0;
    std::uint64_t crowd_updates_ = 0;  // since the crowd was made
    SteeringPace pace_;
    std::vector<Glide> glides_;  // one for every registered agent, which knows its slot

    // Every chasing zombie asks for the same point in the same frame; the
    // placement of the last one is kept so the mesh is searched once.
    mutable std::optional<Vector3> last_destination_asked_;
    mutable std::optional<Placement> last_destination_placed_;
};

}  // namespace zw
