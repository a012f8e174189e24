/*
 * Checks where a following camera stands and which way it faces, from a target position and a set
 * of rules. Each test takes the same arena, places the target in the open, at a wall, in a corner
 * or by a solid, and examines the eye and rotation that come back. Directions are read by turning
 * the forward vector with the rotation.
 */
#include "engine/visibility/camera_follow.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/mathf.h"

namespace zw {
namespace {

// Bounds hold a centre and half-sizes, so the room runs from -30 to 30 in x and z. With the margin
// of 1, the eye may go no further than 29 either way.
CameraFollowRules arena_rules() {
    CameraFollowRules rules;
    rules.offset = {0.0f, 12.0f, -9.0f};
    rules.look_height = 1.0f;
    rules.room = Bounds{{0.0f, 30.0f, 0.0f}, {30.0f, 30.0f, 30.0f}};
    rules.wall_margin = 1.0f;
    return rules;
}

// Forward points down when its y is negative, so the sign is turned to make a downward look a
// positive angle.
float pitch_of(const CameraPlacement& placed) {
    const Vector3 forward = placed.rotation * Vector3::forward();
    return std::asin(-forward.y) * rad_to_deg;
}

TEST(PlaceCamera, InTheOpenTheEyeKeepsItsOffsetAndLooksAtTheTarget) {
    const Vector3 target{3.0f, 0.0f, 4.0f};
    const CameraPlacement placed = place_camera(target, arena_rules());
    EXPECT_NEAR(Vector3::distance(placed.eye, target + Vector3{0.0f, 12.0f, -9.0f}), 0.0f, 1e-4f);
    const Vector3 to_look = (target + Vector3{0.0f, 1.0f, 0.0f} - placed.eye).normalized();
    EXPECT_NEAR(Vector3::dot(placed.rotation * Vector3::forward(), to_look), 1.0f, 1e-4f);
}

TEST(PlaceCamera, AtAWallTheEyeSlidesInsideAndRisesKeepingItsDistance) {
    const CameraFollowRules rules = arena_rules();
    // The plain offset would put the eye at z = -38.6. Held at -29 it stands 0.6 north of the
    // target, where simply looking at the target would turn it towards the wall.
    const Vector3 target{0.0f, 0.0f, -29.6f};
    const CameraPlacement placed = place_camera(target, rules);
    EXPECT_FLOAT_EQ(placed.eye.z, -29.0f) << "the room's side less the margin";
    const Vector3 look = target + Vector3{0.0f, 1.0f, 0.0f};
    // The eye is normally 12 - 1 = 11 above the look point and 9 behind it.
    EXPECT_NEAR(Vector3::distance(placed.eye, look), std::hypot(11.0f, 9.0f), 1e-3f);
    EXPECT_LE(pitch_of(placed), rules.steepest_pitch + 1e-3f) << "no steeper than the rules allow";
    const Vector3 forward = placed.rotation * Vector3::forward();
    EXPECT_GT(forward.z, 0.0f) << "slid past the target, the eye still faces north, away from the wall";
    EXPECT_NEAR(forward.x, 0.0f, 1e-4f);
}

TEST(PlaceCamera, InACornerBothSidesHoldTheEyeAndItFacesAsEverywhere) {
    const CameraPlacement placed = place_camera({29.5f, 0.0f, -29.5f}, arena_rules());
    EXPECT_LE(placed.eye.x, 29.0f);
    EXPECT_GE(placed.eye.z, -29.0f);
    const CameraPlacement open = place_camera({0.0f, 0.0f, 0.0f}, arena_rules());
    const Vector3 corner_ahead = placed.rotation * Vector3::forward();
    const Vector3 open_ahead = open.rotation * Vector3::forward();
    EXPECT_NEAR(std::atan2(corner_ahead.x, corner_ahead.z), std::atan2(open_ahead.x, open_ahead.z), 1e-4f);
}

TEST(PlaceCamera, AnEyeThatWouldStandInASolidIsLiftedOverIt) {
    CameraFollowRules rules = arena_rules();
    // This solid spans y from -5 to 15 and z from -11 to -7, so the usual eye at (0, 12, -9) falls
    // inside it.
    rules.solids.push_back(Bounds{{0.0f, 5.0f, -9.0f}, {2.0f, 10.0f, 2.0f}});
    const CameraPlacement placed = place_camera({0.0f, 0.0f, 0.0f}, rules);
    EXPECT_FLOAT_EQ(placed.eye.y, 16.0f) << "the top of the solid and the margin";
}

}  // namespace
}  // namespace zw
