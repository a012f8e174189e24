/*
 * Checks two ways of sparing work in the Detour crowd: an agent looks for visibility shortcuts
 * only on its turn, and a repeated destination does not start a new plan. The table of cases calls
 * update_flags_on by itself with made-up indices and update numbers. The CrowdSteering tests lay a
 * floor, place an agent, run frames and read the crowd's own record of that agent. A new
 * destination first shows as a request there and becomes a valid target once a frame has run.
 */
#include "platform/navigation/crowd_steering.h"

#include <DetourCrowd.h>

#include <gtest/gtest.h>

#include "platform/navigation/nav_world.h"

namespace zw {
namespace {

using testing::nav_frame;
using testing::NavWorld;

// All five flags are set so that a case also fails if a flag other than the visibility one gets
// changed.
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

// With a turn length of 4, index 2 keeps the flag on updates 2 and 6 but loses it on 0, while
// index 0 keeps it on 0 and 4. A length of 0 acts like 1. The last case shows that a turn only
// lets the flag through and never adds it.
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
    // The crowd's record is dereferenced without a check, so the agent must already be part of the
    // crowd.
    const dtCrowdAgent& in_crowd(const NavMeshAgent& agent) { return *navigation.crowd_agent(agent); }
};

TEST_F(CrowdSteering, EachAgentLooksForShortcutsOnOneFrameInItsTurn) {
    floor({20, 1, 20});
    NavMeshAgent& agent = agent_at({-5, 0, 0});
    agent.set_destination({5, 0, 0});
    const int every = navigation.settings().crowd.visibility_shortcut_every;
    // With a setting of 1 the flag would be up on every frame and the count would still be 4, so
    // turns would not be tested at all.
    ASSERT_GT(every, 1);
    int looking = 0;
    for (int frame = 0; frame < 4 * every; ++frame) {
        world.run_frame(nav_frame);
        if ((in_crowd(agent).params.updateFlags & DT_CROWD_OPTIMIZE_VIS) != 0) ++looking;
    }
    // Any run of 4 * every frames holds four turns wherever the agent's turn falls, so the test
    // need not know its index.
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
    // No frame runs in between, since a frame could turn a fresh request back into a valid target
    // and hide it.
    EXPECT_EQ(in_crowd(agent).targetState, DT_CROWDAGENT_TARGET_VALID) << "no new request";

    agent.set_destination({5, 0, 2});
    EXPECT_EQ(in_crowd(agent).targetState, DT_CROWDAGENT_TARGET_REQUESTING) << "a moved target is asked for";
    EXPECT_FLOAT_EQ(in_crowd(agent).targetPos[2], 2.0f);
}

TEST_F(CrowdSteering, AReleasedAgentAsksForItsOldDestinationAgain) {
    floor({20, 1, 20});
    NavMeshAgent& agent = agent_at({-5, 0, 0});
    const Vector3 target{5, 0, 0};
    agent.set_destination(target);
    world.run_frame(nav_frame);
    agent.set_is_stopped(true);
    world.run_frame(nav_frame);
    // Stopping clears the target in the crowd, so the agent itself has to remember the destination
    // for the release below, where no new one is given.
    ASSERT_EQ(in_crowd(agent).targetState, DT_CROWDAGENT_TARGET_NONE);
    agent.set_is_stopped(false);
    EXPECT_EQ(in_crowd(agent).targetState, DT_CROWDAGENT_TARGET_REQUESTING);
    const float start = agent.transform().position().x;
    world.run_seconds(1.0f, nav_frame);
    EXPECT_GT(agent.transform().position().x, start + 1.0f) << "walks on";
}

}  // namespace
}  // namespace zw
