#include "engine/navigation/crowd_steering.h"

#include <DetourCrowd.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/navigation/nav_world.h"

namespace zw {
namespace {

using testing::nav_frame;
using testing::NavWorld;

constexpr unsigned char all_flags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                                    DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
constexpr unsigned char all_but_visibility = all_flags & ~DT_CROWD_OPTIMIZE_VIS;

struct FlagsCase {
    const char* name;
    unsigned char flags;
    int every;
    int index;
    std::uint64_t update;
    unsigned char expected;
};

class UpdateFlagsOn : public ::testing::TestWithParam<FlagsCase> {};

TEST_P(UpdateFlagsOn, LooksForTheVisibilityShortcutOnlyOnTheAgentsTurn) {
    const FlagsCase& c = GetParam();
    EXPECT_EQ(update_flags_on(c.flags, c.every, c.index, c.update), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Turns, UpdateFlagsOn,
    ::testing::Values(FlagsCase{"EveryUpdate", all_flags, 1, 3, 7, all_flags},
                      FlagsCase{"NoneOrNegativeMeansEveryUpdate", all_flags, 0, 3, 7, all_flags},
                      FlagsCase{"FirstAgentOnTheFirstUpdate", all_flags, 4, 0, 0, all_flags},
                      FlagsCase{"FirstAgentOnTheNextUpdate", all_flags, 4, 0, 1, all_but_visibility},
                      FlagsCase{"FirstAgentAgainFourLater", all_flags, 4, 0, 4, all_flags},
                      FlagsCase{"ThirdAgentWaitsOnTheFirstUpdate", all_flags, 4, 2, 0, all_but_visibility},
                      FlagsCase{"ThirdAgentsTurnIsTheThirdUpdate", all_flags, 4, 2, 2, all_flags},
                      FlagsCase{"ThirdAgentAgainFourLater", all_flags, 4, 2, 6, all_flags},
                      FlagsCase{"WithoutTheShortcutNeverGainsIt", all_but_visibility, 4, 0, 0, all_but_visibility}),
    testing::CaseName{});

class CrowdSteering : public NavWorld {
protected:
    const dtCrowdAgent& in_crowd(const NavMeshAgent& agent) { return *navigation.crowd_agent(agent); }
};

TEST_F(CrowdSteering, EachAgentLooksForShortcutsOnOneFrameInItsTurn) {
    floor({20, 1, 20});
    NavMeshAgent& agent = agent_at({-5, 0, 0});
    agent.set_destination({5, 0, 0});
    const int every = navigation.settings().crowd.visibility_shortcut_every;
    ASSERT_GT(every, 1);
    int looking = 0;
    for (int frame = 0; frame < 4 * every; ++frame) {
        world.run_frame(nav_frame);
        if ((in_crowd(agent).params.updateFlags & DT_CROWD_OPTIMIZE_VIS) != 0) ++looking;
    }
    EXPECT_EQ(looking, 4);
}

// Chasing zombies ask for the player's place twice a second whether the
// player moved or not; asking again for the same point must not plan anew.
TEST_F(CrowdSteering, AskingAgainForTheSameDestinationLeavesThePathAlone) {
    floor({20, 1, 20});
    NavMeshAgent& agent = agent_at({-5, 0, 0});
    const Vector3 target{5, 0, 0};
    agent.set_destination(target);
    world.run_frame(nav_frame);
    ASSERT_EQ(in_crowd(agent).targetState, DT_CROWDAGENT_TARGET_VALID);

    agent.set_destination(target);
    EXPECT_EQ(in_crowd(agent).targetState, DT_CROWDAGENT_TARGET_VALID) << "no new request";
}

// A destination moved from the one the path was planned to: the path's end
// slides there while that is near and reached over the floor close by,
// otherwise the crowd plans anew.
struct RetargetCase {
    const char* name;
    bool wall_between;  // a long wall between (5, 0, 0) and (7, 0, 2), no way round it close by
    // Destinations asked for in turn, a frame apart, as offsets from (5, 0, 0).
    std::vector<Vector3> moves;
    bool planned_anew;  // after the last one
};

class Retarget : public CrowdSteering, public ::testing::WithParamInterface<RetargetCase> {};

TEST_P(Retarget, SlidesThePathsEndOnlyWhileTheTargetStaysNear) {
    const RetargetCase& c = GetParam();
    floor({30, 1, 30});
    if (c.wall_between) obstacle({6, 1, 1}, {0.6f, 2, 8});
    NavMeshAgent& agent = agent_at({-8, 0, 0});
    const Vector3 first{5, 0, 0};
    agent.set_destination(first);
    world.run_frame(nav_frame);
    ASSERT_EQ(in_crowd(agent).targetState, DT_CROWDAGENT_TARGET_VALID);
    ASSERT_EQ(navigation.settings().crowd.retarget_reach, 3.0f) << "the cases are laid out for a 3 m reach";
    const float* boundary_centre = in_crowd(agent).boundary.getCenter();
    const Vector3 walls_gathered_at{boundary_centre[0], boundary_centre[1], boundary_centre[2]};

    for (std::size_t i = 0; i < c.moves.size(); ++i) {
        if (i > 0) world.run_frame(nav_frame);
        ASSERT_TRUE(agent.set_destination(first + c.moves[i]));
    }
    const dtCrowdAgent& steering = in_crowd(agent);
    EXPECT_EQ(steering.targetState == DT_CROWDAGENT_TARGET_REQUESTING, c.planned_anew);
    EXPECT_FLOAT_EQ(steering.targetPos[0], agent.destination().x);
    EXPECT_FLOAT_EQ(steering.targetPos[2], agent.destination().z);
    if (c.planned_anew) return;
    EXPECT_EQ(steering.corridor.getLastPoly(), steering.targetRef);
    EXPECT_FLOAT_EQ(steering.corridor.getTarget()[0], agent.destination().x) << "the path's end moved";
    EXPECT_FLOAT_EQ(steering.corridor.getTarget()[2], agent.destination().z);
    world.run_frame(nav_frame);
    const float* centre = in_crowd(agent).boundary.getCenter();
    EXPECT_EQ((Vector3{centre[0], centre[1], centre[2]}), walls_gathered_at) << "the walls round it were kept";
    world.run_seconds(5.0f, nav_frame);
    EXPECT_LT(flat_distance(agent.transform().position(), agent.destination()), 0.3f) << "and it gets there";
}

INSTANTIATE_TEST_SUITE_P(
    Moves, Retarget,
    ::testing::Values(
        RetargetCase{"ALittleOverOpenFloorSlides", false, {{0, 0, 1.5f}}, false},
        RetargetCase{"JustWithinReachSlides", false, {{0, 0, 2.97f}}, false},
        RetargetCase{"JustBeyondReachIsPlannedAnew", false, {{0, 0, 3.03f}}, true},
        RetargetCase{"LittleStepsStayingNearSlide", false, {{0, 0, 1.2f}, {0.9f, 0, 1.8f}, {-0.6f, 0, 2.4f}}, false},
        RetargetCase{"LittleStepsAddingUpToFarArePlannedAnew", false, {{0, 0, 1.5f}, {0, 0, 2.7f}, {0, 0, 3.9f}},
                     true},
        RetargetCase{"BehindAWallIsPlannedAnew", true, {{2, 0, 2}}, true}),
    testing::CaseName{});

TEST_F(CrowdSteering, AReleasedAgentAsksForItsOldDestinationAgain) {
    floor({20, 1, 20});
    NavMeshAgent& agent = agent_at({-5, 0, 0});
    const Vector3 target{5, 0, 0};
    agent.set_destination(target);
    world.run_frame(nav_frame);
    agent.set_is_stopped(true);
    world.run_frame(nav_frame);
    ASSERT_EQ(in_crowd(agent).targetState, DT_CROWDAGENT_TARGET_NONE);
    agent.set_is_stopped(false);
    EXPECT_EQ(in_crowd(agent).targetState, DT_CROWDAGENT_TARGET_REQUESTING);
    const float start = agent.transform().position().x;
    world.run_seconds(1.0f, nav_frame);
    EXPECT_GT(agent.transform().position().x, start + 1.0f) << "walks on";
}

// At 60 frames a second the crowd steers on every other frame; in between,
// the body glides on at the velocity it was given and is where the next
// update takes it, to within that update's change of velocity.
TEST_F(CrowdSteering, BetweenUpdatesTheBodyGlidesOnAtItsVelocity) {
    ASSERT_FLOAT_EQ(navigation.settings().crowd.steering_interval, 1.0f / 30.0f);
    floor({40, 1, 10});
    NavMeshAgent& agent = agent_at({-15, 0, 0});
    agent.set_destination({15, 0, 0});
    world.run_seconds(1.0f, nav_frame);
    int updates = 0;
    for (int frame = 0; frame < 10; ++frame) {
        const Vector3 body_before = agent.transform().position();
        const Vector3 crowd_before{in_crowd(agent).npos[0], in_crowd(agent).npos[1], in_crowd(agent).npos[2]};
        world.run_frame(nav_frame);
        const dtCrowdAgent& now = in_crowd(agent);
        const Vector3 crowd_now{now.npos[0], now.npos[1], now.npos[2]};
        const Vector3 body = agent.transform().position();
        EXPECT_GT(Vector3::distance(body, body_before), 0.03f) << "frame " << frame << ": the body moves every frame";
        if (crowd_now != crowd_before) {
            ++updates;
            EXPECT_EQ(body, crowd_now) << "frame " << frame;
        } else {
            const Vector3 glided = crowd_now + Vector3{now.vel[0], now.vel[1], now.vel[2]} * nav_frame;
            EXPECT_LT(Vector3::distance(body, glided), 1e-4f) << "frame " << frame;
        }
    }
    EXPECT_EQ(updates, 5);
}

// Between the crowd's updates the body glides from what the last update left
// in the crowd agent; a direct move, a warp or the object placed from
// outside changes that in between, and the glide that follows must start
// from where the agent now is, not from where the update left it.
struct BetweenUpdatesCase {
    std::string name;
    std::function<void(NavMeshAgent&)> act;
    Vector3 expected;          // where the body is after the next frame, in x and z
    bool from_walked = false;  // `expected` is an offset from where the agent had walked to
    bool warped_in_the_frame = false;  // the agent follows its object there during the frame
    friend void PrintTo(const BetweenUpdatesCase& c, std::ostream* out) { *out << c.name; }
};

class BetweenUpdates : public CrowdSteering, public ::testing::WithParamInterface<BetweenUpdatesCase> {};

TEST_P(BetweenUpdates, TheGlideStartsFromWhereTheAgentNowIs) {
    const BetweenUpdatesCase& c = GetParam();
    floor({40, 1, 20});
    NavMeshAgent& agent = agent_at({-15, 0, 0});
    agent.set_destination({15, 0, 0});
    world.run_seconds(1.0f, nav_frame);
    // Run to a steering frame, so that the next one glides.
    for (int frame = 0; frame < 2; ++frame) {
        const float before = in_crowd(agent).npos[0];
        world.run_frame(nav_frame);
        if (in_crowd(agent).npos[0] != before) break;
    }
    const dtCrowdAgent& crowd_agent = in_crowd(agent);
    const Vector3 walked_to{crowd_agent.npos[0], crowd_agent.npos[1], crowd_agent.npos[2]};
    const Vector3 walking{crowd_agent.vel[0], crowd_agent.vel[1], crowd_agent.vel[2]};
    c.act(agent);
    const dtCrowdAgent& now = in_crowd(agent);
    const Vector3 now_at{now.npos[0], now.npos[1], now.npos[2]};
    world.run_frame(nav_frame);
    if (!c.warped_in_the_frame) {
        ASSERT_EQ((Vector3{now.npos[0], now.npos[1], now.npos[2]}), now_at) << "the frame glided";
    }
    const Vector3 body = agent.transform().position();
    EXPECT_NE(body, walked_to + walking * nav_frame) << "not the glide from before the change";
    const Vector3 now_walking{now.vel[0], now.vel[1], now.vel[2]};
    EXPECT_EQ(body, Vector3(now.npos[0], now.npos[1], now.npos[2]) + now_walking * nav_frame) << "the glide from the crowd agent as it is now";
    const Vector3 expected = c.from_walked ? walked_to + c.expected : c.expected;
    EXPECT_NEAR(body.x, expected.x, 0.2f);
    EXPECT_NEAR(body.z, expected.z, 0.2f);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, BetweenUpdates,
    ::testing::Values(
        BetweenUpdatesCase{"DirectMove", [](NavMeshAgent& agent) { agent.move({0, 0, 4}); }, {0, 0, 4}, true},
        BetweenUpdatesCase{"Warp", [](NavMeshAgent& agent) { ASSERT_TRUE(agent.warp({5, 0, -5})); }, {5, 0, -5}},
        BetweenUpdatesCase{"PlacedFromOutside",
                           [](NavMeshAgent& agent) { agent.transform().set_position({-5, 0, 6}); }, {-5, 0, 6}, false,
                           true}),
    testing::CaseName{});

}  // namespace
}  // namespace zw
