#include "engine/navigation/navigation_system.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <array>
#include <string>

#include "engine/log/log.h"
#include "engine/navigation/crowd_params.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_bake.h"
#include "engine/navigation/nav_mesh_geometry.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace zw {
namespace {

// Search nodes for the system's own queries (placement, direct moves); the
// crowd has its own query for path finding.
constexpr int query_nodes = 2048;

std::array<float, 3> to_dt(Vector3 v) { return {v.x, v.y, v.z}; }
Vector3 from_dt(const float* v) { return {v[0], v[1], v[2]}; }

const dtQueryFilter& walk_filter() {
    static const dtQueryFilter filter;  // every polygon flag, no exclusions
    return filter;
}

bool leaving_the_world(const GameObject& object) {
    for (const Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
        if (t->game_object().is_destroy_pending()) return true;
    }
    return false;
}

// Walkable boxes go first: see triangle_areas() in the bake.
NavBakeInput collect_geometry(const World& world, int& walkable_boxes) {
    std::vector<const NavMeshGeometry*> boxes;
    for (const NavMeshGeometry* box : world.find_objects_of_type<NavMeshGeometry>()) {
        if (box->enabled() && !leaving_the_world(box->game_object())) boxes.push_back(box);
    }
    std::stable_partition(boxes.begin(), boxes.end(),
                          [](const NavMeshGeometry* box) { return box->role == NavMeshRole::Walkable; });
    NavBakeInput soup;
    walkable_boxes = 0;
    for (const NavMeshGeometry* box : boxes) {
        const bool obstacle = box->role == NavMeshRole::Obstacle;
        if (!obstacle) ++walkable_boxes;
        append_box(soup, box->transform(), box->center, box->size, obstacle);
    }
    return soup;
}

}  // namespace

NavigationSystem::NavigationSystem(World& world, NavigationSettings settings)
    : world_(world), settings_(settings) {}

// The world frees its objects before its systems, so agents have normally
// left; any still here are cut loose rather than left pointing at us.
NavigationSystem::~NavigationSystem() {
    for (Glide& glide : glides_) {
        glide.agent->state_.system = nullptr;
        glide.agent->state_.registry_slot = -1;
    }
}

void NavigationSystem::set_crowd_settings(const CrowdSettings& crowd) {
    settings_.crowd = crowd;
    if (!mesh_) return;
    for (Glide& glide : glides_) leave_crowd(*glide.agent);
    make_crowd(std::max(settings_.crowd.initial_capacity, agent_count()));
    for (Glide& glide : glides_) join_crowd(*glide.agent);
}

bool NavigationSystem::build_now() {
    rebuild_requested_ = false;
    drop_mesh();
    int walkable_boxes = 0;
    const NavBakeInput soup = collect_geometry(world_, walkable_boxes);
    if (walkable_boxes == 0) {
        // A scene without floor (a menu) is normal; agents waiting for one are not.
        if (agent_count() > 0) {
            log::warning("navigation: the scene has no walkable NavMeshGeometry, so agents stay where they are");
        }
        return false;
    }
    NavMeshBake bake = bake_nav_mesh(soup, settings_.bake);
    if (!bake.mesh) {
        log::error("navigation: the navmesh bake failed: " + bake.problem);
        return false;
    }
    mesh_ = std::move(bake.mesh);
    polygon_count_ = bake.polygon_count;
    query_.reset(dtAllocNavMeshQuery());
    if (!query_ || dtStatusFailed(query_->init(mesh_.get(), query_nodes))) {
        log::error("navigation: could not make a navmesh query (out of memory?)");
        drop_mesh();
        return false;
    }
    make_crowd(std::max(settings_.crowd.initial_capacity, agent_count()));
    for (Glide& glide : glides_) join_crowd(*glide.agent);
    return true;
}

void NavigationSystem::drop_mesh() {
    for (Glide& glide : glides_) {
        glide.crowd_index = -1;
        glide.agent->state_.destination_placed = false;
        glide.agent->state_.holding = false;
    }
    crowd_.reset();
    crowd_capacity_ = 0;
    query_.reset();
    mesh_.reset();
    polygon_count_ = 0;
    last_destination_asked_.reset();
    last_destination_placed_.reset();
}

void NavigationSystem::make_crowd(int capacity) {
    capacity = std::max(capacity, 1);
    crowd_.reset(dtAllocCrowd());
    if (!crowd_ || !crowd_->init(capacity, settings_.crowd.max_agent_radius, mesh_.get())) {
        log::error("navigation: could not make a crowd of " + std::to_string(capacity) + " agents");
        crowd_.reset();
        crowd_capacity_ = 0;
        return;
    }
    crowd_capacity_ = capacity;
    crowd_updates_ = 0;
    pace_ = SteeringPace(settings_.crowd.steering_interval);
    const dtObstacleAvoidanceParams avoidance = obstacle_avoidance_params(settings_.crowd.avoidance);
    crowd_->setObstacleAvoidanceParams(0, &avoidance);
}

std::optional<NavigationSystem::Placement> NavigationSystem::place(Vector3 point, Vector3 half_extents) const {
    if (!query_) return std::nullopt;
    const auto centre = to_dt(point);
    const auto extents = to_dt(half_extents);
    dtPolyRef polygon = 0;
    float nearest[3];
    const dtStatus status = query_->findNearestPoly(centre.data(), extents.data(), &walk_filter(), &polygon, nearest);
    if (dtStatusFailed(status) || polygon == 0) return std::nullopt;
    return Placement{polygon, from_dt(nearest)};
}

std::optional<NavigationSystem::Placement> NavigationSystem::place_destination(Vector3 target) {
    if (last_destination_asked_ && *last_destination_asked_ == target) return last_destination_placed_;
    last_destination_asked_ = target;
    last_destination_placed_ = place(target, settings_.bake.placement_extents);
    return last_destination_placed_;
}

std::optional<Vector3> NavigationSystem::sample_position(Vector3 point, float max_distance) const {
    if (max_distance < 0.0f) return std::nullopt;
    const auto placed = place(point, Vector3{max_distance, max_distance, max_distance});
    if (!placed || Vector3::distance(placed->point, point) > max_distance) return std::nullopt;
    return placed->point;
}

void NavigationSystem::begin_frame() {
    if (rebuild_requested_) build_now();
}

void NavigationSystem::before_scene_unload() {
    drop_mesh();
    rebuild_requested_ = true;
}

void NavigationSystem::frame_update(float dt) {
    // Nothing moves while time stands still: DetourCrowd would still push
    // overlapping agents apart in an update of zero length.
    if (!crowd_ || dt <= 0.0f) return;
    const float step = pace_.frame(dt);
    if (step > 0.0f) {
        steer(step, dt);
    } else {
        glide(dt);
    }
}

void NavigationSystem::steer(float step, float dt) {
    for (Glide& glide : glides_) {
        if (glide.crowd_index < 0) continue;
        follow_outside_moves(glide);
        push_parameters(glide);
    }
    crowd_->update(step, nullptr);
    ++crowd_updates_;
    for (Glide& glide : glides_) {
        if (glide.crowd_index < 0) continue;
        take_crowd_motion(glide);
        follow_agent(glide, dt);
        hold_at_stopping_distance(glide);
    }
}

// With no crowd update in between, each agent's outside moves and its glide
// are taken in one walk: an outside move warps only its own agent, and the
// glide reads nothing of the others, so this is the same as two walks, at
// half the visits to memory.
void NavigationSystem::glide(float dt) {
    for (Glide& glide : glides_) {
        if (glide.crowd_index < 0) continue;
        follow_outside_moves(glide);
        if (glide.crowd_index >= 0) follow_agent(glide, dt);
    }
}

}  // namespace zw
