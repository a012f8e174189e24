/*
 * Exercises a navigation agent through whole simulated frames: routes round a wall, speed,
 * braking, direct moves, warps, turning, stopping distance and mutual avoidance. A test lays out
 * floors and obstacles, places agents, gives them destinations, runs frames and then measures
 * transform, velocity or remaining distance. The mesh is baked in the first frame, so the tests of
 * direct moves, warps and refused destinations run one frame before the call they check. Several
 * bounds rest on a walking speed of 3.5 m/s and an acceleration of 8 m/s².
 */
#include <cmath>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/navigation/nav_world.h"

namespace zw {
namespace {

using testing::nav_frame;
using testing::NavWorld;

class NavMeshAgentTest : public NavWorld {};

TEST_F(NavMeshAgentTest, WalksRoundAWallToItsTarget) {
    floor({20, 1, 20});
    obstacle({0, 1, 0}, {12, 2, 1});  // from x = -6 to 6 across the straight line
    NavMeshAgent& agent = agent_at({0, 0, -5});
    const Vector3 target{0, 0, 5};
    // No frame has run yet, so the agent must take a destination before the first frame's bake and
    // still follow it once the mesh exists.
    ASSERT_TRUE(agent.set_destination(target));

    bool went_through_wall = false;
    // The watcher runs after each frame and before the arrival check, so the frame of arrival is
    // watched too.
    const bool arrived = run_until([&] { return flat_distance(agent.transform().position(), target) < 0.3f; }, 15.0f,
                                   [&] {
                                       const Vector3 at = agent.transform().position();
                                       // The limits are the obstacle's half extents, 12 / 2 and 1
                                       // / 2, so only a centre inside the box counts and grazing
                                       // its side does not.
                                       if (std::fabs(at.x) < 6.0f && std::fabs(at.z) < 0.5f) went_through_wall = true;
                                   });
    EXPECT_TRUE(arrived) << "ended at " << agent.transform().position().x << ", " << agent.transform().position().z;
    EXPECT_FALSE(went_through_wall);
}

// The base fixture already derives from gtest's Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class SpeedTest : public NavMeshAgentTest, public ::testing::WithParamInterface<float> {};

// The speed is set after the agent has joined the crowd, so the change
// has to reach the crowd too.
TEST_P(SpeedTest, DistanceInOneSecondMatchesTheSpeed) {
    floor({60, 1, 10});
    NavMeshAgent& agent = agent_at({-25, 0, 0});
    // Makes the time to speed up negligible: 7.5 m/s is reached in 0.0075 s, less than a frame, so
    // distance over one second can be compared with the speed directly.
    agent.acceleration = 1000.0f;
    world.run_frame(nav_frame);
    agent.speed = GetParam();
    agent.set_destination({25, 0, 0});
    const Vector3 start = agent.transform().position();
    world.run_seconds(1.0f, nav_frame);
    EXPECT_NEAR(flat_distance(agent.transform().position(), start), GetParam(), 0.1f * GetParam());
    EXPECT_NEAR(agent.velocity().magnitude(), GetParam(), 0.05f * GetParam());
}

INSTANTIATE_TEST_SUITE_P(Speeds, SpeedTest, ::testing::Values(1.0f, 3.5f, 7.5f));

TEST_F(NavMeshAgentTest, StoppedAgentStaysAndWalksOnWhenReleased) {
    floor({20, 1, 20});
    NavMeshAgent& agent = agent_at({-5, 0, 0});
    agent.set_destination({5, 0, 0});
    agent.set_is_stopped(true);
    // The start is read after one frame, so a small shift while the agent settles on the mesh is
    // not taken for walking.
    world.run_frame(nav_frame);
    const Vector3 start = agent.transform().position();
    world.run_seconds(2.0f, nav_frame);
    EXPECT_LT(Vector3::distance(agent.transform().position(), start), 1e-3f);
    EXPECT_LT(agent.velocity().magnitude(), 1e-3f);
    EXPECT_TRUE(agent.is_stopped());

    agent.set_is_stopped(false);
    EXPECT_TRUE(run_until([&] { return agent.remaining_distance() < 0.1f; }, 6.0f));
}

TEST_F(NavMeshAgentTest, StoppingWhileWalkingBrakesToAStand) {
    floor({30, 1, 10});
    NavMeshAgent& agent = agent_at({-12, 0, 0});
    agent.set_destination({12, 0, 0});
    // In 2 s it covers at most 7 of the 24 m, so the stop reaches it in mid-walk and not while it
    // slows for its target.
    world.run_seconds(2.0f, nav_frame);
    agent.set_is_stopped(true);
    // From 3.5 m/s at 8 m/s² it needs under half a second and a metre.
    world.run_seconds(0.6f, nav_frame);
    const Vector3 halt = agent.transform().position();
    world.run_seconds(1.0f, nav_frame);
    EXPECT_LT(Vector3::distance(agent.transform().position(), halt), 1e-3f);
}

TEST_F(NavMeshAgentTest, TimeScaleZeroFreezesAgents) {
    floor({20, 1, 20});
    NavMeshAgent& agent = agent_at({-5, 0, 0});
    agent.set_destination({5, 0, 0});
    world.run_seconds(0.5f, nav_frame);
    world.clock().set_time_scale(0.0f);
    // Overlapping it: any crowd step at all would push the two apart.
    NavMeshAgent& neighbour = agent_at(agent.transform().position() + Vector3{0, 0, 0.3f});
    const Vector3 held = agent.transform().position();
    const Vector3 neighbour_held = neighbour.transform().position();
    world.run_seconds(1.0f, nav_frame);
    // Exact equality on purpose: at time scale zero not even a tiny push or glide may reach the
    // transforms.
    EXPECT_EQ(agent.transform().position(), held);
    EXPECT_EQ(neighbour.transform().position(), neighbour_held);
    world.clock().set_time_scale(1.0f);
    world.run_seconds(0.5f, nav_frame);
    // The destination is not set again, so moving on shows that the freeze held the walk back
    // without dropping it.
    EXPECT_GT(Vector3::distance(agent.transform().position(), held), 0.5f);
}

struct MoveCase {
    std::string name;
    Vector3 offset;
    Vector3 expected;  // where the object ends, in x and z
    // gtest finds this by argument-dependent lookup and prints the case's name in failures instead
    // of the struct's raw bytes.
    friend void PrintTo(const MoveCase& c, std::ostream* out) { *out << c.name; }
};

class DirectMove : public NavMeshAgentTest, public ::testing::WithParamInterface<MoveCase> {};

// A floor 10 m across with a wall whose face is at x = -2 beside the start.
TEST_P(DirectMove, StaysOnTheMesh) {
    floor({10, 1, 10});
    obstacle({-2.5f, 1, 0}, {1, 2, 10});
    NavMeshAgent& agent = agent_at({0, 0, 0});
    world.run_frame(nav_frame);
    // An offset blocked in one direction keeps its free part: (-5, 0, 1) is cut at the wall but
    // still ends near z = 1. The position is read with no frame in between, so the move must reach
    // the transform at once.
    agent.move(GetParam().offset);
    const Vector3 at = agent.transform().position();
    // The radius alone would put the limits at x = -1.6 and 4.6; both lie within 0.15 of the
    // expected -1.5 and 4.5, so the check does not depend on the exact cell size.
    EXPECT_NEAR(at.x, GetParam().expected.x, 0.15f);
    EXPECT_NEAR(at.z, GetParam().expected.z, 0.15f);
    EXPECT_NEAR(at.y, 0.0f, 0.15f);
    EXPECT_TRUE(navigation.sample_position(at, 0.2f).has_value());
    world.run_frame(nav_frame);
    EXPECT_NEAR(agent.transform().position().x, at.x, 1e-3f) << "the crowd keeps the moved agent where it is";
}

// The mesh ends a radius (0.4 m) and a cell short of the wall and the edge.
INSTANTIATE_TEST_SUITE_P(Offsets, DirectMove,
                         ::testing::Values(MoveCase{"free", {1.0f, 0, 0.5f}, {1.0f, 0, 0.5f}},
                                           MoveCase{"into_the_wall", {-5, 0, 0}, {-1.5f, 0, 0}},
                                           MoveCase{"off_the_edge", {8, 0, 0}, {4.5f, 0, 0}},
                                           MoveCase{"along_the_wall", {-5, 0, 1}, {-1.5f, 0, 1}}),
                         testing::CaseName());

TEST_F(NavMeshAgentTest, WarpPlacesTheAgentAndKeepsItsDestination) {
    floor({20, 1, 20});
    NavMeshAgent& agent = agent_at({-5, 0, -5});
    world.run_frame(nav_frame);
    // The floor ends at x = 10, so this warp is refused, and a refused warp must leave the object
    // where it was.
    EXPECT_FALSE(agent.warp({40, 0, 0})) << "nothing of the mesh near";
    EXPECT_NEAR(agent.transform().position().x, -5.0f, 1e-3f);

    agent.set_destination({5, 0, 5});
    // The point hangs half a metre above the floor and must come down onto the mesh. The later
    // walk of 10 m to (5, 0, 5) succeeds only if the destination set just before outlives the
    // warp.
    ASSERT_TRUE(agent.warp({5, 0.5f, -5}));
    EXPECT_NEAR(agent.transform().position().x, 5.0f, 1e-3f);
    EXPECT_NEAR(agent.transform().position().y, 0.0f, 0.15f);
    EXPECT_TRUE(agent.is_on_navmesh());
    EXPECT_TRUE(run_until([&] { return flat_distance(agent.transform().position(), {5, 0, 5}) < 0.2f; }, 5.0f));
}

TEST_F(NavMeshAgentTest, ObjectPlacedFromOutsideTakesItsAgentAlong) {
    floor({20, 1, 20});
    NavMeshAgent& agent = agent_at({-5, 0, 0});
    agent.set_destination({5, 0, 0});
    world.run_seconds(0.5f, nav_frame);
    agent.transform().set_position({5, 0, 5});
    world.run_frame(nav_frame);
    // One frame of walking adds at most 3.5 / 60, about 0.06 m, which fits in 0.2 m. An agent that
    // put the object back on its old route, still at negative x, would fail.
    EXPECT_LT(flat_distance(agent.transform().position(), {5, 0, 5}), 0.2f);
    EXPECT_TRUE(run_until([&] { return flat_distance(agent.transform().position(), {5, 0, 0}) < 0.2f; }, 4.0f));
}

// A turn bumps the transform's stamp like a teleport would; the agent must
// tell them apart and keep walking as its untouched twin does.
TEST_F(NavMeshAgentTest, TurningTheObjectDoesNotDisturbTheAgent) {
    floor({20, 1, 20});
    NavMeshAgent& turned = agent_at({-5, 0, -3});
    NavMeshAgent& twin = agent_at({-5, 0, 3});
    // With their own turning off, the agents leave the rotation to the test, so the angles set in
    // the loop are not overwritten.
    for (NavMeshAgent* agent : {&turned, &twin}) agent->update_rotation = false;
    turned.set_destination({5, 0, -3});
    twin.set_destination({5, 0, 3});
    for (int i = 0; i < 60; ++i) {
        turned.transform().set_euler_angles({0, static_cast<float>(i * 7), 0});
        world.run_frame(nav_frame);
    }
    // Guards the comparison below: two agents that both stood still would agree as well.
    EXPECT_GT(twin.transform().position().x, -3.0f);
    EXPECT_NEAR(turned.transform().position().x, twin.transform().position().x, 1e-3f);
}

TEST_F(NavMeshAgentTest, RemainingDistanceFollowsThePath) {
    floor({20, 1, 20});
    obstacle({0, 1, 0}, {12, 2, 1});
    NavMeshAgent& agent = agent_at({0, 0, -5});
    EXPECT_EQ(agent.remaining_distance(), 0.0f) << "no destination";
    world.run_frame(nav_frame);
    agent.set_destination({0, 0, 5});
    // The crowd plans at its next update, two frames on at most.
    world.run_frame(nav_frame);
    world.run_frame(nav_frame);
    // Round the wall's end at x = +-6.4 the path is at least 2 x sqrt(6.4² + 5²).
    EXPECT_GT(agent.remaining_distance(), 15.5f);
    // The bounds bracket the shortest way round, about 16.2 m; the lower one also rules out the
    // straight-line distance of 10 m.
    EXPECT_LT(agent.remaining_distance(), 19.0f);
    const float early = agent.remaining_distance();
    world.run_seconds(1.0f, nav_frame);
    // Getting up to 3.5 m/s at 8 m/s² loses 3.5² / 16, about 0.77 m, against a full second at that
    // speed; the 0.8 m tolerance covers it.
    EXPECT_NEAR(agent.remaining_distance(), early - 3.5f, 0.8f);
    ASSERT_TRUE(run_until([&] { return flat_distance(agent.transform().position(), {0, 0, 5}) < 0.05f; }, 10.0f));
    EXPECT_LT(agent.remaining_distance(), 0.1f);
}

TEST_F(NavMeshAgentTest, StopsAtItsStoppingDistance) {
    floor({30, 1, 10});
    NavMeshAgent& agent = agent_at({-10, 0, 0});
    agent.stopping_distance = 2.0f;
    agent.set_destination({10, 0, 0});
    world.run_seconds(8.0f, nav_frame);
    const float gap = flat_distance(agent.transform().position(), {10, 0, 0});
    // Braking that begins at the 2 m ring runs on for about 0.77 m and leaves a gap near 1.23 m,
    // hence the lower bound. The upper one catches an agent that halts before reaching the ring.
    EXPECT_GT(gap, 1.2f);
    EXPECT_LE(gap, 2.05f);
    EXPECT_LT(agent.velocity().magnitude(), 0.05f);
    EXPECT_LE(agent.remaining_distance(), 2.05f);

    // No new destination is given, so having stopped must not count as having finished. x = 7 is
    // still 3 m from the target, outside the ring.
    agent.warp({-10, 0, 0});
    EXPECT_TRUE(run_until([&] { return agent.transform().position().x > 7.0f; }, 8.0f))
        << "pushed away from the target, it walks on";
}

TEST_F(NavMeshAgentTest, DestinationWithinStoppingDistanceDoesNotStartIt) {
    floor({20, 1, 20});
    NavMeshAgent& agent = agent_at({0, 0, 0});
    agent.stopping_distance = 2.0f;
    world.run_frame(nav_frame);
    agent.set_destination({1.5f, 0, 0});
    world.run_seconds(1.0f, nav_frame);
    EXPECT_LT(flat_distance(agent.transform().position(), {0, 0, 0}), 1e-3f);
}

TEST_F(NavMeshAgentTest, DestinationOffTheMeshIsRefusedAndTheOldOneKept) {
    floor({20, 1, 20});
    NavMeshAgent& agent = agent_at({0, 0, 0});
    world.run_frame(nav_frame);
    ASSERT_TRUE(agent.set_destination({5, 0, 0}));
    EXPECT_FALSE(agent.set_destination({50, 0, 50}));
    // The refused call must not overwrite the stored destination, and the walk below shows that
    // the route to it survives too.
    EXPECT_NEAR(agent.destination().x, 5.0f, 0.01f);
    EXPECT_TRUE(run_until([&] { return flat_distance(agent.transform().position(), {5, 0, 0}) < 0.2f; }, 4.0f));
}

TEST_F(NavMeshAgentTest, TurnsTowardWhereItWalks) {
    floor({30, 1, 10});
    NavMeshAgent& turning = agent_at({-10, 0, -2});
    NavMeshAgent& fixed = agent_at({-10, 0, 2});
    fixed.update_rotation = false;
    turning.set_destination({10, 0, -2});
    fixed.set_destination({10, 0, 2});
    world.run_seconds(0.1f, nav_frame);
    // In 0.1 s at 120 degrees per second it may turn 12 degrees; 3 more are slack. The object was
    // never rotated, so identity is where it started.
    EXPECT_LT(Quaternion::angle(turning.transform().rotation(), Quaternion::identity()), 0.1f * 120.0f + 3.0f)
        << "no faster than angular_speed";
    world.run_seconds(1.5f, nav_frame);
    EXPECT_NEAR(turning.transform().forward().x, 1.0f, 0.01f);
    // Exact, because with update_rotation off nothing may touch the rotation, not even by
    // rounding.
    EXPECT_EQ(fixed.transform().rotation().w, 1.0f);

    // Sent off at a right angle, it turns to the new way as well.
    turning.set_destination({0, 0, 4});
    world.run_seconds(0.1f, nav_frame);
    // The velocity must already point to the new side; otherwise the check below could pass on the
    // old heading.
    ASSERT_GT(turning.velocity().z, 0.1f);
    world.run_seconds(1.5f, nav_frame);
    // The height is dropped below so that only the compass direction counts. A dot product within
    // 0.01 of 1 allows about 8 degrees.
    const Vector3 heading = turning.velocity().normalized();
    EXPECT_NEAR(Vector3::dot(turning.transform().forward(), Vector3{heading.x, 0.0f, heading.z}.normalized()), 1.0f,
                0.01f);
}

// Two agents walk side by side, too close for comfort, to targets straight
// ahead; the less important one gives way more.
TEST_F(NavMeshAgentTest, LessImportantAgentGivesWayMore) {
    floor({30, 1, 10});
    NavMeshAgent& important = agent_at({-10, 0, -0.4f});
    NavMeshAgent& yielding = agent_at({-10, 0, 0.4f});
    important.avoidance_priority = 0;
    yielding.avoidance_priority = 99;
    important.set_destination({10, 0, -0.4f});
    yielding.set_destination({10, 0, 0.4f});
    world.run_seconds(1.5f, nav_frame);
    // Drift is measured from each agent's own lane, z = -0.4 and z = 0.4, since both targets lie
    // straight ahead.
    const float important_drift = std::fabs(important.transform().position().z + 0.4f);
    const float yielding_drift = std::fabs(yielding.transform().position().z - 0.4f);
    // The strict comparison also fails when neither agent drifts, so some avoidance has to take
    // place.
    EXPECT_GT(yielding_drift, important_drift * 1.5f) << important_drift << " vs " << yielding_drift;
}

}  // namespace
}  // namespace zw
