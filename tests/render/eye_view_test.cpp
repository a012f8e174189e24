/*
 * Casts rays from places on the picture and projects world points back, checking that the two undo
 * each other for one eye that is both tilted and turned. Places are shares of the picture, with y
 * growing downward, and a point too close or behind gives no share at all.
 */
#include "render/eye_view.h"

#include <gtest/gtest.h>

namespace zw::render {
namespace {

// The last value, 0.3, is the near plane: depth 0.1 fails below and 0.5 passes.
const EyeView eye{{2.0f, 10.0f, -5.0f}, Quaternion::euler(50.0f, 30.0f, 0.0f), 60.0f, 16.0f / 9.0f, 0.3f};

TEST(EyeView, TheMiddleOfThePictureLooksAlongTheEye) {
    const ScreenRay ray = ray_through(eye, {0.5f, 0.5f});
    EXPECT_NEAR(Vector3::dot(ray.direction, eye.rotation * Vector3::forward()), 1.0f, 1e-5f);
    EXPECT_EQ(ray.origin, eye.position);
}

TEST(EyeView, APointOnAPointersRayIsDrawnUnderThePointer) {
    for (const Vector2 share : {Vector2{0.1f, 0.2f}, Vector2{0.9f, 0.8f}, Vector2{0.0f, 1.0f}, Vector2{0.5f, 0.3f}}) {
        const ScreenRay ray = ray_through(eye, share);
        // Any distance past the near plane would do, since points along one ray share one place on
        // the picture.
        const std::optional<Vector2> back = screen_share_of(eye, ray.origin + ray.direction * 17.0f);
        ASSERT_TRUE(back.has_value());
        EXPECT_NEAR(back->x, share.x, 1e-4f);
        EXPECT_NEAR(back->y, share.y, 1e-4f);
    }
    // Up the picture is up in the world, right is right.
    EXPECT_GT(ray_through(eye, {0.5f, 0.0f}).direction.y, ray_through(eye, {0.5f, 1.0f}).direction.y);
}

TEST(EyeView, NothingBehindTheEyeOrNearerThanItsNearPlaneIsOnScreen) {
    const Vector3 forward = eye.rotation * Vector3::forward();
    EXPECT_FALSE(screen_share_of(eye, eye.position - forward * 5.0f).has_value());
    EXPECT_FALSE(screen_share_of(eye, eye.position + forward * 0.1f).has_value());
    EXPECT_TRUE(screen_share_of(eye, eye.position + forward * 0.5f).has_value());
}

}  // namespace
}  // namespace zw::render
