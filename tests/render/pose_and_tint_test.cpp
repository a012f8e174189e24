/*
 * Checks the two steps from an animation state to a body's pose: pose_kind_of turns the state's
 * name into a kind, and pose_for turns a kind, a progress through the clip and a third number, 1.8
 * here, into a tilt and a lift. Tilts are compared as the angle from the identity rotation, so the
 * axis of the fall is left open.
 */
#include <gtest/gtest.h>

#include "platform/math/quaternion.h"
#include "render/pose_cue.h"

namespace zw::render {
namespace {

struct PoseCase {
    const char* state;
    PoseKind kind;
};

class PoseKindOfState : public ::testing::TestWithParam<PoseCase> {};

TEST_P(PoseKindOfState, ComesFromTheWordsOfTheStatesName) {
    EXPECT_EQ(pose_kind_of(GetParam().state), GetParam().kind) << GetParam().state;
}

// Attack1 shows that a number after the word does no harm. A name without a known word, such as
// Stand, and an empty name both come out as Still.
INSTANTIATE_TEST_SUITE_P(States, PoseKindOfState,
                         ::testing::Values(PoseCase{"Walk", PoseKind::Moving}, PoseCase{"Run", PoseKind::Moving},
                                           PoseCase{"Attack1", PoseKind::Attacking},
                                           PoseCase{"Swing", PoseKind::Attacking}, PoseCase{"Aim", PoseKind::Aiming},
                                           PoseCase{"ToxicHarch", PoseKind::Aiming},
                                           PoseCase{"Death", PoseKind::Dying}, PoseCase{"Stand", PoseKind::Still},
                                           PoseCase{"", PoseKind::Still}));

TEST(PoseFor, ADyingBodyFallsOverOneClipLengthAndStaysDown) {
    const float start = Quaternion::angle(pose_for(PoseKind::Dying, 0.0f, 1.8f).tilt, Quaternion::identity());
    const float fallen = Quaternion::angle(pose_for(PoseKind::Dying, 1.0f, 1.8f).tilt, Quaternion::identity());
    // Progress is counted in clip lengths, so 3.5 is well past the end. The tilt must stay at the
    // 80 reached at 1, not grow further or start over.
    const float later = Quaternion::angle(pose_for(PoseKind::Dying, 3.5f, 1.8f).tilt, Quaternion::identity());
    EXPECT_NEAR(start, 0.0f, 1e-3f);
    EXPECT_NEAR(fallen, 80.0f, 1e-2f);
    EXPECT_NEAR(later, fallen, 1e-3f);
}

TEST(PoseFor, AStillBodyIsNotMoved) {
    const Pose pose = pose_for(PoseKind::Still, 0.3f, 1.8f);
    EXPECT_EQ(pose.lift, Vector3::zero());
    EXPECT_NEAR(Quaternion::angle(pose.tilt, Quaternion::identity()), 0.0f, 1e-4f);
}

}  // namespace
}  // namespace zw::render
