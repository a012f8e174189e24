#include "app/window/player_ring.h"

#include <gtest/gtest.h>

namespace zw::app {
namespace {

// An eye up and to the south of a player at the origin, looking north and down at it.
const render::EyeView eye{{0.0f, 12.0f, -8.0f}, Quaternion::euler(56.3f, 0.0f, 0.0f), 60.0f, 16.0f / 9.0f, 0.3f};

TEST(PlayerRing, EveryDotIsOnTheGroundSeventyCentimetresFromTheFeet) {
    for (const Vector3 feet : {Vector3{0.0f, 0.0f, 0.0f}, Vector3{4.0f, 0.0f, 3.0f}}) {
        const std::vector<Vector2> dots = player_ring_dots_on(reference_canvas, eye, feet);
        ASSERT_EQ(dots.size(), static_cast<std::size_t>(player_ring_dots));
        for (const Vector2 dot : dots) {
            // Back from the picture along the eye's ray to the ground.
            const Vector2 share{(dot.x - reference_canvas.x) / reference_canvas.width,
                                (dot.y - reference_canvas.y) / reference_canvas.height};
            const render::ScreenRay ray = render::ray_through(eye, share);
            const float along = (feet.y - ray.origin.y) / ray.direction.y;
            const Vector3 ground = ray.origin + ray.direction * along;
            EXPECT_NEAR(Vector3::distance(ground, feet), 0.7f, 0.05f) << feet.x << "," << feet.z;
        }
    }
}

TEST(PlayerRing, FeetBehindTheEyeGiveNoDots) {
    EXPECT_TRUE(player_ring_dots_on(reference_canvas, eye, Vector3{0.0f, 0.0f, -40.0f}).empty());
}

}  // namespace
}  // namespace zw::app
