// The NavigationSystem's side of its agents: joining and leaving the crowd,
// destinations, direct moves, warps, and the transforms following agents.
#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <array>

#include "engine/math/quaternion.h"
#include "engine/navigation/crowd_params.h"
#include "engine/navigation/crowd_steering.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/navigation_system.h"
#include "engine/scene/game_object.h"

namespace zw {
namespace {

// An agent held at its stopping distance walks on again only once it has
// been pushed this much further away, so it does not twitch at the edge.
constexpr float resume_margin = 0.1f;

std::array<float, 3> to_dt(Vector3 v) { return {v.x, v.y, v.z}; }
Vector3 from_dt(const float* v) { return {v[0], v[1], v[2]}; }

}  // namespace

NavigationSystem::Glide& NavigationSystem::glide_of(const NavMeshAgent& agent) {
    return glides_[static_cast<std::size_t>(agent.state_.registry_slot)];
}

const NavigationSystem::Glide& NavigationSystem::glide_of(const NavMeshAgent& agent) const {
    return glides_[static_cast<std::size_t>(agent.state_.registry_slot)];
}

void NavigationSystem::add_agent(NavMeshAgent& agent) {
    if (agent.state_.system == this) return;
    agent.state_.system = this;
    agent.state_.registry_slot = static_cast<int>(glides_.size());
    Glide& glide = glides_.emplace_back();
    glide.agent = &agent;
    glide.transform = &agent.transform();
    join_crowd(agent);
}

void NavigationSystem::remove_agent(NavMeshAgent& agent) {
    if (agent.state_.system != this) return;
    leave_crowd(agent);
    const auto slot = static_cast<std::size_t>(agent.state_.registry_slot);
    glides_[slot] = glides_.back();
    glides_[slot].agent->state_.registry_slot = static_cast<int>(slot);
    glides_.pop_back();
    agent.state_.system = nullptr;
    agent.state_.registry_slot = -1;
}

void NavigationSystem::join_crowd(NavMeshAgent& agent) {
    if (!crowd_ || glide_of(agent).crowd_index >= 0) return;
    const Vector3 at = agent.transform().position();
    const auto placed = place(at, settings_.bake.placement_extents);
    const auto start = to_dt(placed ? placed->point : at);
    const dtCrowdAgentParams params = crowd_agent_params(agent, settings_.crowd);
    const int index = crowd_->addAgent(start.data(), &params);
    if (index < 0) {
        // Full: a crowd twice the size, which every agent joins afresh
        // (this one included, as it is registered already).
        for (Glide& other : glides_) leave_crowd(*other.agent);
        make_crowd(crowd_capacity_ * 2);
        for (Glide& other : glides_) join_crowd(*other.agent);
        return;
    }
    Glide& glide = glide_of(agent);
    glide.crowd_index = index;
    take_crowd_motion(glide);
    write_transform(glide);
    head_for_destination(agent);
}

void NavigationSystem::leave_crowd(NavMeshAgent& agent) {
    NavMeshAgent::LiveState& state = agent.state_;
    Glide& glide = glide_of(agent);
    if (crowd_ && glide.crowd_index >= 0) crowd_->removeAgent(glide.crowd_index);
    glide.crowd_index = -1;
    // The placement may not survive a rebuild while the agent is away.
    state.destination_placed = false;
    state.holding = false;
}

const dtCrowdAgent* NavigationSystem::crowd_agent(const NavMeshAgent& agent) const {
    if (!crowd_ || glide_of(agent).crowd_index < 0) return nullptr;
    return crowd_->getAgent(glide_of(agent).crowd_index);
}

bool NavigationSystem::request_destination(NavMeshAgent& agent, Vector3 target) {
    NavMeshAgent::LiveState& state = agent.state_;
    if (glide_of(agent).crowd_index < 0) {
        state.has_destination = true;
        state.requested_destination = target;
        state.destination_placed = false;
        return true;
    }
    const auto placed = place_destination(target);
    if (!placed) return false;
    state.has_destination = true;
    state.requested_destination = target;
    state.placed_destination = placed->point;
    state.placed_polygon = placed->polygon;
    state.destination_placed = true;
    head_for_destination(agent);
    return true;
}

// Sends the crowd agent after the destination, unless it is stopped or
// already within its stopping distance.
void NavigationSystem::head_for_destination(NavMeshAgent& agent) {
    NavMeshAgent::LiveState& state = agent.state_;
    const int index = glide_of(agent).crowd_index;
    if (!crowd_ || index < 0 || !state.has_destination) return;
    if (!state.destination_placed) {
        const auto placed = place_destination(state.requested_destination);
        if (!placed) return;  // nothing of this mesh near it: the agent stands
        state.placed_destination = placed->point;
        state.placed_polygon = placed->polygon;
        state.destination_placed = true;
    }
    state.holding = false;
    if (state.stopped) return;
    const dtCrowdAgent* crowd_agent = crowd_->getAgent(index);
    if (agent.stopping_distance > 0.0f &&
        Vector3::distance(from_dt(crowd_agent->npos), state.placed_destination) <= agent.stopping_distance) {
        crowd_->resetMoveTarget(index);
        state.holding = true;
        return;
    }
    const auto goal = to_dt(state.placed_destination);
    request_move_target(*crowd_, *query_, index, static_cast<dtPolyRef>(state.placed_polygon), goal.data(),
                        settings_.crowd.retarget_reach, state.planned_target);
}

void NavigationSystem::set_agent_stopped(NavMeshAgent& agent, bool stopped) {
    NavMeshAgent::LiveState& state = agent.state_;
    if (state.stopped == stopped) return;
    state.stopped = stopped;
    const int index = glide_of(agent).crowd_index;
    if (!crowd_ || index < 0) return;
    if (stopped) {
        crowd_->resetMoveTarget(index);
        state.holding = false;
    } else {
        head_for_destination(agent);
    }
}

// DetourCrowd's own way of moving an agent: slide along the surface from the
// first polygon of its corridor, which keeps the rest of its path.
void NavigationSystem::move_agent(NavMeshAgent& agent, Vector3 offset) {
    Glide& glide = glide_of(agent);
    if (!crowd_ || glide.crowd_index < 0) return;
    dtCrowdAgent* moved = crowd_->getEditableAgent(glide.crowd_index);
    if (moved->state != DT_CROWDAGENT_STATE_WALKING) return;
    const auto target = to_dt(from_dt(moved->npos) + offset);
    moved->corridor.movePosition(target.data(), query_.get(), crowd_->getFilter(moved->params.queryFilterType));
    dtVcopy(moved->npos, moved->corridor.getPos());
    take_crowd_motion(glide);
    write_transform(glide);
}

bool NavigationSystem::warp_agent(NavMeshAgent& agent, Vector3 position) {
    if (!mesh_) {
        agent.transform().set_position(position);  // joins the mesh there once it is built
        return true;
    }
    Glide& glide = glide_of(agent);
    if (!crowd_ || glide.crowd_index < 0) return false;
    const auto placed = place(position, settings_.bake.placement_extents);
    if (!placed) return false;
    // Leaving and joining again resets every bit of the agent's steering
    // state; the freed slot is taken again, so this cannot fail.
    crowd_->removeAgent(glide.crowd_index);
    const auto start = to_dt(placed->point);
    const dtCrowdAgentParams params = crowd_agent_params(agent, settings_.crowd);
    glide.crowd_index = crowd_->addAgent(start.data(), &params);
    take_crowd_motion(glide);
    write_transform(glide);
    head_for_destination(agent);
    return true;
}

// Whenever the crowd agent's position or velocity may have changed: after a
// crowd update, a direct move, a join or a warp.
void NavigationSystem::take_crowd_motion(Glide& glide) {
    const dtCrowdAgent& crowd_agent = *crowd_->getAgent(glide.crowd_index);
    dtVcopy(glide.from, crowd_agent.npos);
    dtVcopy(glide.velocity, crowd_agent.vel);
}

void NavigationSystem::write_transform(Glide& glide) {
    Transform& transform = *glide.transform;
    // Between the crowd's updates the body glides on ahead of its agent.
    float at[3];
    glided_position(glide.from, glide.velocity, pace_.gliding(), at);
    const Vector3 position = from_dt(at);
    if (position != glide.written_position || transform.world_stamp() != glide.written_stamp) {
        transform.set_position(position);
    }
    glide.written_position = position;
    glide.written_stamp = transform.world_stamp();
}

// Someone else placed the object (a spawner, a scripted teleport): the agent
// goes where the object now is.
void NavigationSystem::follow_outside_moves(Glide& glide) {
    Transform& transform = *glide.transform;
    if (transform.world_stamp() == glide.written_stamp) return;
    const Vector3 now = transform.position();
    const bool moved = (now - glide.written_position).sqr_magnitude() > 1e-8f;
    // Nowhere near the mesh: the object goes back to where its agent is.
    if (moved && !warp_agent(*glide.agent, now)) transform.set_position(glide.written_position);
    glide.written_stamp = transform.world_stamp();
}

void NavigationSystem::push_parameters(const Glide& glide) {
    const int index = glide.crowd_index;
    dtCrowdAgentParams wanted = crowd_agent_params(*glide.agent, settings_.crowd);
    wanted.updateFlags =
        update_flags_on(wanted.updateFlags, settings_.crowd.visibility_shortcut_every, index, crowd_updates_);
    if (crowd_params_differ(crowd_->getAgent(index)->params, wanted)) crowd_->updateAgentParameters(index, &wanted);
}

void NavigationSystem::follow_agent(Glide& glide, float dt) {
    write_transform(glide);
    const NavMeshAgent& agent = *glide.agent;
    if (!agent.update_rotation) return;
    const Vector3 heading{glide.velocity[0], 0.0f, glide.velocity[2]};
    if (heading.sqr_magnitude() < 1e-4f) return;
    Transform& transform = *glide.transform;
    if (heading != glide.facing_heading) {
        glide.facing_heading = heading;
        glide.facing = Quaternion::look_rotation(heading);
    }
    transform.set_rotation(Quaternion::rotate_towards(transform.rotation(), glide.facing, agent.angular_speed * dt));
    glide.written_stamp = transform.world_stamp();
}

void NavigationSystem::hold_at_stopping_distance(Glide& glide) {
    NavMeshAgent& agent = *glide.agent;
    NavMeshAgent::LiveState& state = agent.state_;
    if (!state.has_destination || !state.destination_placed || state.stopped || agent.stopping_distance <= 0.0f) {
        return;
    }
    if (!state.holding) {
        if (agent.remaining_distance() > agent.stopping_distance) return;
        crowd_->resetMoveTarget(glide.crowd_index);
        state.holding = true;
        return;
    }
    const float away = Vector3::distance(glide.written_position, state.placed_destination);
    if (away > agent.stopping_distance + resume_margin) head_for_destination(agent);
}

}  // namespace zw
