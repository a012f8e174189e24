/*
 * Checks where a camera's line of sight first meets a box, and how far the eye is then pulled in
 * towards the player.
 */
#include <gtest/gtest.h>

#include "render/camera_clearance.h"

namespace zw::render {
namespace {

// The second vector holds half sizes, so the wall spans z from -4.5 to -3.5.
const Bounds wall{Vector3{0, 1, -4}, Vector3{5, 1.5f, 0.5f}};

TEST(SegmentEntry, FindsWhereTheSegmentFirstEntersTheBox) {
    const std::optional<float> t = segment_entry({0, 1, 0}, {0, 1, -8}, wall);
    ASSERT_TRUE(t.has_value());
    EXPECT_NEAR(*t, 3.5f / 8.0f, 1e-5f);
}

TEST(SegmentEntry, MissesBoxesBesideOrBeyondTheSegment) {
    EXPECT_FALSE(segment_entry({10, 1, 0}, {10, 1, -8}, wall).has_value());
    EXPECT_FALSE(segment_entry({0, 1, 0}, {0, 1, -2}, wall).has_value());
    // Starting inside a box (the ground under the player) is not a blocker.
    EXPECT_FALSE(segment_entry({0, 1, -4}, {0, 1, -8}, wall).has_value());
}

TEST(ClearedEye, StaysPutWithNothingInTheWay) {
    EXPECT_EQ(cleared_eye({0, 1.5f, 0}, {0, 4, 7}, {wall}), (Vector3{0, 4, 7}));
}

TEST(ClearedEye, ComesInFrontOfTheNearestBlockerButNeverRightOntoThePlayer) {
    const Vector3 eye = cleared_eye({0, 1, 0}, {0, 1, -8}, {wall});
    EXPECT_GT(eye.z, -3.5f);
    EXPECT_LT(eye.z, -2.5f);
    // The near face is at z = -0.1, closer than the eye may come. It stops at 12 % of the 8 units
    // instead, at -0.96.
    const Bounds hugging{Vector3{0, 1, -0.6f}, Vector3{5, 1.5f, 0.5f}};
    EXPECT_NEAR(cleared_eye({0, 1, 0}, {0, 1, -8}, {hugging}).z, -8.0f * 0.12f, 1e-4f);
}

}  // namespace
}  // namespace zw::render
