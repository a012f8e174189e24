// The engine variant: the arena and the horde as scene objects in a World
// with every engine system installed, stepped by World::run_frame. The
// agents' layer does not meet itself, as the game's zombies' does not.
#include "app/bench/arena_layout.h"
#include "app/bench/hit_box_layout.h"
#include "app/bench/horde_director.h"
#include "app/bench/horde_scenario.h"
#include "engine/installation/engine_systems.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/world.h"

namespace zw::bench {
namespace {

class EngineHorde final : public HordeScenario {
public:
    EngineHorde(int agents, std::uint64_t seed) : world_(seed) {
        EngineSetup setup;
        // Room for the whole horde from the start, so the crowd is never remade.
        setup.navigation.crowd.initial_capacity = agents;
        install_engine_systems(world_, std::move(setup));
        build_arena_objects(world_);
        world_.system<PhysicsSystem>()->ignore_layer_collision(agent_layer, agent_layer);
        director_ = &world_.create_object("Director").add_component<HordeDirector>(seed);
        director_->set_target(make_target());
        for (const Vector3& spawn : director_->draw_spawn_points(agents)) add_agent(spawn);
    }

    void run_frame() override { world_.run_frame(frame_seconds); }
    const FrameParts& last_parts() const override { return director_->last_parts(); }
    const QueryTally& tally() const override { return director_->tally(); }
    bool splits_motion() const override { return false; }
    void stop_target() override { director_->stop_target(); }

    std::vector<Vector3> agent_positions() const override {
        std::vector<Vector3> positions;
        for (const Ref<NavMeshAgent>& agent : director_->agents()) positions.push_back(agent->transform().position());
        return positions;
    }

private:
    void add_agent(Vector3 spawn) {
        GameObject& agent = world_.create_object("Agent");
        agent.set_layer(agent_layer);
        agent.transform().set_position(spawn);
        director_->add_agent(agent.add_component<NavMeshAgent>());
        add_hit_box_objects(world_, agent);
        BoxCollider& reach = agent.add_component<BoxCollider>(Vector3{reach_width, reach_tall, reach_deep});
        reach.center = Vector3{0.0f, reach_height, 0.0f};
        reach.is_trigger = true;
    }

    GameObject& make_target() {
        GameObject& target = world_.create_object("Target");
        target.set_layer(target_layer);
        target.transform().set_position(target_position(0));
        SphereCollider& reach = target.add_component<SphereCollider>(target_reach_radius);
        reach.is_trigger = true;
        return target;
    }

    World world_;
    HordeDirector* director_ = nullptr;  // lives as long as the world; the bench destroys nothing
};

}  // namespace

std::unique_ptr<HordeScenario> make_engine_horde(int agents, std::uint64_t seed) {
    return std::make_unique<EngineHorde>(agents, seed);
}

}  // namespace zw::bench
