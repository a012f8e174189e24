#include "platform/navigation/navigation_system.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <array>
#include <string>

#include "platform/log/log.h"
#include "platform/navigation/crowd_params.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/navigation/nav_mesh_bake.h"
#include "platform/navigation/nav_mesh_geometry.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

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

void prefetch_bytes(const void* start, std::size_t bytes) {
    const char* at = static_cast<const char*>(start);
    for (std::size_t offset = 0; offset < bytes; offset += 64) __builtin_prefetch(at + offset);
}

}  // namespace

// The agents, their objects and their crowd slots lie scattered over the
// heap, and a crowd update of thousands of agents leaves none of them in the
// cache: the loops over them waited on memory for nearly every field. Each
// step asks for the agent two steps on, and for the transform and crowd slot
// of the agent one step on, whose own fields have arrived by then. At 4000
// zombies this halved the loops' time (about 2 ms of a frame).
void NavigationSystem::prefetch_ahead(std::size_t i) const {
    constexpr std::size_t ahead = 4;
    if (i + 2 * ahead < agents_.size()) prefetch_bytes(agents_[i + 2 * ahead], sizeof(NavMeshAgent));
    if (i + ahead >= agents_.size()) return;
    const NavMeshAgent& next = *agents_[i + ahead];
    prefetch_bytes(&next.game_object().transform(), sizeof(Transform));
    if (next.state_.crowd_index < 0) return;
    const dtCrowdAgent* slot = crowd_->getAgent(next.state_.crowd_index);
    // From the position to the velocity: what the loops read of the slot.
    prefetch_bytes(slot->npos, static_cast<std::size_t>(reinterpret_cast<const char*>(slot->vel + 3) -
                                                        reinterpret_cast<const char*>(slot->npos)));
}

NavigationSystem::NavigationSystem(World& world, NavigationSettings settings)
    : world_(world), settings_(settings) {}

// The world frees its objects before its systems, so agents have normally
// left; any still here are cut loose rather than left pointing at us.
NavigationSystem::~NavigationSystem() {
    for (NavMeshAgent* agent : agents_) {
        agent->state_.system = nullptr;
        agent->state_.registry_slot = -1;
        agent->state_.crowd_index = -1;
    }
}

void NavigationSystem::set_crowd_settings(const CrowdSettings& crowd) {
    settings_.crowd = crowd;
    if (!mesh_) return;
    for (NavMeshAgent* agent : agents_) leave_crowd(*agent);
    make_crowd(std::max(settings_.crowd.initial_capacity, agent_count()));
    for (NavMeshAgent* agent : agents_) join_crowd(*agent);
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
    for (NavMeshAgent* agent : agents_) join_crowd(*agent);
    return true;
}

void NavigationSystem::drop_mesh() {
    for (NavMeshAgent* agent : agents_) {
        agent->state_.crowd_index = -1;
        agent->state_.destination_placed = false;
        agent->state_.holding = false;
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
    for (std::size_t i = 0; i < agents_.size(); ++i) {
        prefetch_ahead(i);
        NavMeshAgent& agent = *agents_[i];
        if (agent.state_.crowd_index < 0) continue;
        follow_outside_moves(agent);
        if (step > 0.0f) push_parameters(agent);
    }
    if (step > 0.0f) {
        crowd_->update(step, nullptr);
        ++crowd_updates_;
    }
    for (std::size_t i = 0; i < agents_.size(); ++i) {
        prefetch_ahead(i);
        NavMeshAgent& agent = *agents_[i];
        if (agent.state_.crowd_index < 0) continue;
        follow_agent(agent, dt);
        if (step > 0.0f) hold_at_stopping_distance(agent);
    }
}

}  // namespace zw
