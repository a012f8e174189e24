/*
 * Follows navigation agents as they join, leave and rejoin the crowd: before the mesh is baked,
 * when cloned, switched off, destroyed or loaded with a new scene, and when the crowd itself is
 * changed. Most tests lay a floor, place agents and run a frame, which bakes the mesh and takes up
 * what the agents were asked earlier. They then check both the bookkeeping and that the agent
 * really walks to its destination. The last tests include two that build their own World instead
 * of using the one from the fixture.
 */
#include <vector>

#include <DetourCrowd.h>

#include <gtest/gtest.h>

#include "engine/navigation/nav_world.h"

namespace zw {
namespace {

using testing::nav_frame;
using testing::NavWorld;

class NavAgentLifecycle : public NavWorld {
protected:
    // Runs the world forward until the agent is within 0.2 of the target, with seconds as the time
    // limit. All other agents move on meanwhile, so checks placed after a call see a later world.
    bool reaches(NavMeshAgent& agent, Vector3 target, float seconds) {
        return run_until([&] { return flat_distance(agent.transform().position(), target) < 0.2f; }, seconds);
    }
};

TEST_F(NavAgentLifecycle, DestinationSetBeforeTheBakeIsTakenUpOnceBuilt) {
    floor({20, 1, 20});
    NavMeshAgent& agent = agent_at({-5, 0, 0});
    EXPECT_FALSE(agent.is_on_navmesh());
    // There is no mesh to plan on yet, but the request is accepted and can be read back. It has to
    // be held by the agent until the first frame puts it on the mesh.
    EXPECT_TRUE(agent.set_destination({5, 0, 3}));
    EXPECT_NEAR(agent.destination().x, 5.0f, 1e-6f);
    world.run_frame(nav_frame);
    EXPECT_TRUE(agent.is_on_navmesh());
    EXPECT_TRUE(reaches(agent, {5, 0, 3}, 6.0f));
}

TEST_F(NavAgentLifecycle, StoppedBeforeTheBakeStaysStopped) {
    floor({20, 1, 20});
    NavMeshAgent& agent = agent_at({-5, 0, 0});
    agent.set_destination({5, 0, 0});
    // Both the destination and the stop are pending when the agent joins; taking up the first must
    // not undo the second.
    agent.set_is_stopped(true);
    world.run_seconds(1.0f, nav_frame);
    EXPECT_LT(flat_distance(agent.transform().position(), {-5, 0, 0}), 1e-3f);
}

TEST_F(NavAgentLifecycle, ClonesOfATemplateWalkIndependently) {
    floor({20, 1, 20});
    GameObject& prefab = world.create_template("zombie");
    prefab.add_component<NavMeshAgent>().speed = 2.0f;
    // Bakes the mesh before anything is instantiated, so the clones can join at once and are
    // counted below without another frame.
    world.run_frame(nav_frame);
    EXPECT_EQ(navigation.agent_count(), 0) << "a template never joins";

    GameObject& first = world.instantiate(prefab, {-5, 0, -5}, Quaternion::identity());
    GameObject& second = world.instantiate(prefab, {5, 0, -5}, Quaternion::identity());
    EXPECT_EQ(navigation.agent_count(), 2);
    NavMeshAgent& a = *first.get_component<NavMeshAgent>();
    NavMeshAgent& b = *second.get_component<NavMeshAgent>();
    EXPECT_TRUE(a.is_on_navmesh());
    a.set_destination({-5, 0, 5});
    b.set_destination({5, 0, 2});
    EXPECT_TRUE(reaches(a, {-5, 0, 5}, 8.0f));
    // This agent has 7 to walk against 10 for the other, so it should have arrived by now and
    // needs no further running.
    EXPECT_LT(flat_distance(b.transform().position(), {5, 0, 2}), 0.2f);
    EXPECT_FALSE(prefab.get_component<NavMeshAgent>()->has_destination());
}

TEST_F(NavAgentLifecycle, CloneOfALiveAgentGetsItsOwnPlaceInTheCrowd) {
    floor({20, 1, 20});
    NavMeshAgent& original = agent_at({-5, 0, 0});
    original.set_destination({5, 0, 0});
    world.run_frame(nav_frame);
    // Cloned while the original is in the crowd and walking. If the copy took over the destination
    // or the crowd place, it would walk off instead of standing at {-5, 0, 5}.
    GameObject& copy = world.instantiate(original.game_object(), {-5, 0, 5}, Quaternion::identity());
    NavMeshAgent& clone = *copy.get_component<NavMeshAgent>();
    EXPECT_FALSE(clone.has_destination()) << "live state is not copied";
    EXPECT_EQ(navigation.agent_count(), 2);
    world.run_seconds(1.0f, nav_frame);
    EXPECT_LT(flat_distance(clone.transform().position(), {-5, 0, 5}), 0.05f);
    EXPECT_GT(original.transform().position().x, -3.0f);
}

TEST_F(NavAgentLifecycle, SwitchedOffAgentLeavesAndRejoinsWhereItStands) {
    floor({20, 1, 20});
    NavMeshAgent& agent = agent_at({-5, 0, 0});
    agent.set_destination({5, 0, 0});
    world.run_seconds(0.5f, nav_frame);
    // Leaving and rejoining both take effect within the set_active calls: the counts are checked
    // with no frame run in between.
    agent.game_object().set_active(false);
    EXPECT_EQ(navigation.agent_count(), 0);
    EXPECT_FALSE(agent.is_on_navmesh());
    // Moved while out of the crowd, so rejoining must start from the object's present position and
    // not from where the agent left.
    agent.transform().set_position({0, 0, 5});
    agent.game_object().set_active(true);
    EXPECT_EQ(navigation.agent_count(), 1);
    EXPECT_TRUE(agent.is_on_navmesh());
    EXPECT_LT(flat_distance(agent.transform().position(), {0, 0, 5}), 0.01f);
    EXPECT_TRUE(reaches(agent, {5, 0, 0}, 5.0f)) << "the destination is kept";
}

// Polygon numbers start again with every bake, so a placement made on the
// old mesh would send the agent to some other polygon of the new one.
TEST_F(NavAgentLifecycle, AgentAwayDuringARebuildFindsItsDestinationOnTheNewMesh) {
    floor({20, 1, 20});
    NavMeshAgent& agent = agent_at({-7, 0, -7});
    agent.set_destination({7, 0, 7});
    world.run_frame(nav_frame);
    // The agent has to be away before the rebuild frame runs, or it would not test a return to a
    // mesh baked in its absence. The obstacles change the floor near both its start and its
    // destination.
    agent.game_object().set_active(false);
    obstacle({5, 1, 7}, {1, 2, 3});  // a pocket round the destination
    obstacle({7, 1, 4}, {3, 2, 1});
    obstacle({-6, 1, -6}, {2, 2, 2});
    navigation.request_rebuild();
    world.run_frame(nav_frame);
    agent.game_object().set_active(true);
    EXPECT_TRUE(reaches(agent, {7, 0, 7}, 12.0f));
}

// Sets its agent's destination when switched on, as a chasing zombie does.
class Chaser : public Cloneable<Chaser> {
public:
    Vector3 target;
    bool accepted = false;
    // The component lookup is not checked for null, so the NavMeshAgent must already be on the
    // object when this runs.
    void on_enable() override { accepted = game_object().get_component<NavMeshAgent>()->set_destination(target); }
};

TEST_F(NavAgentLifecycle, AgentsOfANewSceneWaitForItsMesh) {
    world.register_scene(0, [this](World&) { floor({10, 1, 10}); });
    // This floor spans x from 35 to 45 while the first scene's ends at 5, so the destination at x
    // = 43 does not exist on the old mesh.
    world.register_scene(1, [this](World& w) {
        floor({10, 1, 10}, {40, 0, 0});
        GameObject& body = w.create_object("zombie");
        body.transform().set_position({38, 0, 0});
        body.add_component<NavMeshAgent>();
        // The target is assigned after add_component returns, so the test relies on on_enable
        // running later than that; otherwise the agent would be sent to a target not yet set.
        body.add_component<Chaser>().target = {43, 0, 0};
    });
    world.load_scene(0);
    world.run_frame(nav_frame);
    world.load_scene(1);
    world.run_frame(nav_frame);
    Chaser& chaser = *world.find_object_of_type<Chaser>();
    EXPECT_TRUE(chaser.accepted) << "asked before the new scene's mesh was built, not on the old one";
    EXPECT_TRUE(reaches(*chaser.game_object().get_component<NavMeshAgent>(), {43, 0, 0}, 4.0f));
}

TEST_F(NavAgentLifecycle, DestroyedAgentLeavesTheCrowdAndOthersGoOn) {
    floor({20, 1, 20});
    NavMeshAgent& doomed = agent_at({-5, 0, -2});
    NavMeshAgent& survivor = agent_at({-5, 0, 2});
    doomed.set_destination({5, 0, -2});
    survivor.set_destination({5, 0, 2});
    world.run_seconds(0.5f, nav_frame);
    world.destroy(doomed.game_object());
    world.run_frame(nav_frame);
    EXPECT_EQ(navigation.agent_count(), 1);
    // Detour's getAgentCount gives the number of slots, not of agents in use. It therefore stays
    // at the initial capacity, while agent_count above drops to 1.
    EXPECT_EQ(navigation.crowd()->getAgentCount(), navigation.settings().crowd.initial_capacity);
    EXPECT_TRUE(reaches(survivor, {5, 0, 2}, 5.0f));
}

TEST_F(NavAgentLifecycle, CrowdGrowsPastItsInitialCapacity) {
    // The capacity is given when the system is created, so this test needs a world of its own. Two
    // slots for five agents force the crowd to grow while agents are already in it.
    NavigationSettings small;
    small.crowd.initial_capacity = 2;
    World own_world;
    NavigationSystem& own = own_world.add_system<NavigationSystem>(own_world, small);
    own_world.create_object("floor").add_component<NavMeshGeometry>(NavMeshRole::Walkable, Vector3{30, 1, 30});
    // The floor box is 1 thick and centred on its object, so lowering it by half puts the walking
    // surface at y = 0.
    own_world.find("floor")->transform().set_position({0, -0.5f, 0});
    own_world.run_frame(nav_frame);
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 5; ++i) {
        GameObject& body = own_world.create_object("agent");
        body.transform().set_position({-10, 0, -8.0f + 4.0f * static_cast<float>(i)});
        agents.push_back(&body.add_component<NavMeshAgent>());
        // Each agent crosses straight over in its own lane, 4 apart at z = -8, -4, 0, 4 and 8, so
        // they do not get in each other's way.
        agents.back()->set_destination({10, 0, -8.0f + 4.0f * static_cast<float>(i)});
    }
    EXPECT_GE(own.crowd()->getAgentCount(), 5);
    own_world.run_seconds(8.0f, nav_frame);
    // The first two agents joined at the initial size, so their arrival shows that growing keeps
    // the placements and destinations of those already there.
    for (NavMeshAgent* agent : agents) {
        EXPECT_TRUE(agent->is_on_navmesh());
        EXPECT_GT(agent->transform().position().x, 9.5f);
    }
}

TEST_F(NavAgentLifecycle, NewCrowdSettingsKeepAgentsOnTheirWay) {
    floor({20, 1, 20});
    NavMeshAgent& agent = agent_at({-5, 0, 0});
    agent.set_destination({5, 0, 0});
    world.run_seconds(0.5f, nav_frame);
    const Vector3 before = agent.transform().position();
    // Starts from a copy of the current settings so that avoidance is the only thing that changes.
    CrowdSettings plain = navigation.settings().crowd;
    plain.avoidance.enabled = false;
    navigation.set_crowd_settings(plain);
    // Checked before any frame runs, so a jump caused by the change itself would show. The
    // destination is not set again either; it must survive the change.
    EXPECT_LT(flat_distance(agent.transform().position(), before), 0.01f);
    EXPECT_TRUE(reaches(agent, {5, 0, 0}, 5.0f));
}

TEST(NavAgentWithoutNavigation, DoesNothingHarmful) {
    // This world has no NavigationSystem. A destination is still accepted, as it is before a bake,
    // but warp reports failure and move leaves the object exactly where it was.
    World world;
    GameObject& body = world.create_object("lonely");
    body.transform().set_position({1, 0, 1});
    NavMeshAgent& agent = body.add_component<NavMeshAgent>();
    EXPECT_TRUE(agent.set_destination({5, 0, 5}));
    agent.move({1, 0, 0});
    EXPECT_FALSE(agent.warp({3, 0, 3}));
    world.run_seconds(0.5f, nav_frame);
    EXPECT_FALSE(agent.is_on_navmesh());
    EXPECT_EQ(agent.velocity(), Vector3::zero());
    EXPECT_EQ(body.transform().position(), (Vector3{1, 0, 1}));
}

}  // namespace
}  // namespace zw
