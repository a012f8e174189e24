/*
 * Plays one frame of the chase: it moves the target, re-aims the agents on the frames chosen for
 * it, plans the queries from where the agents stand and then runs them. The frame counter grows
 * last, so target and re-aiming see the same frame number. on_start has to come first, as it
 * fetches the physics_ both query methods use.
 */
#include "app/bench/horde_director.h"

#include "app/bench/frame_stats.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace zw::bench {

void HordeDirector::on_start() { physics_ = world().system<PhysicsSystem>(); }

void HordeDirector::on_frame() {
    if (target_) target_->transform().set_position(target_position(frame_, stopped_at_));
    if (reaims_on(frame_)) reaim();
    // An agent that is gone reads as the origin instead of dropping out, so the indices still
    // match the count passed below.
    const auto position_of = [this](int i) {
        const NavMeshAgent* agent = agents_[static_cast<std::size_t>(i)].get();
        return agent != nullptr ? agent->transform().position() : Vector3::zero();
    };
    plan_queries(random_, static_cast<int>(agents_.size()), position_of, batch_);
    // Started after the planning, so that drawing the queries is not charged to the rays.
    Stopwatch watch;
    fire_rays();
    parts_.rays = watch.lap();
    probe_spheres();
    parts_.overlaps = watch.lap();
    ++frame_;
}

void HordeDirector::reaim() {
    const Vector3 target = target_position(frame_, stopped_at_);
    for (const Ref<NavMeshAgent>& agent : agents_) {
        if (NavMeshAgent* live = agent.get()) live->set_destination(target);
    }
}

void HordeDirector::fire_rays() {
    for (const RayQuery& ray : batch_.rays) {
        const auto hit = physics_->raycast(ray.origin, ray.direction, ray_length);
        ++tally_.rays;
        if (hit && hit->collider->game_object().layer() == agent_layer) ++tally_.rays_on_agents;
    }
}

void HordeDirector::probe_spheres() {
    for (const Vector3& centre : batch_.ball_centres) {
        ++tally_.overlaps;
        // Hit boxes, as the guns' blasts look for them; the trigger volumes are left out.
        const auto touched_boxes = physics_->overlap_sphere(centre, overlap_radius, all_layers, QueryTriggers::Ignore);
        // Counts boxes, not agents: a ball touching one agent's head and torso adds 2.
        for (const Collider* touched : touched_boxes) {
            if (touched->game_object().layer() == agent_layer) ++tally_.hit_boxes_touched;
        }
    }
}

}  // namespace zw::bench
