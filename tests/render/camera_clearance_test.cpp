#include <gtest/gtest.h>

#include "render/camera_clearance.h"

#include <algorithm>

#include "engine/scene/world.h"
#include "engine/visibility/camera.h"
#include "engine/visibility/camera_follow.h"
#include "engine/visibility/renderer.h"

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

// A player at the origin followed by an eye up and to the south; a crate
// on the line between them, one beside it, a post too thin to matter, and
// the player's own body.
TEST(ViewBlockers, AreTheBigShapesOnTheLineFromTheEyeToThePlayer) {
    World world;
    GameObject& player = world.create_object("Player");
    Renderer& body = player.add_component<Renderer>();
    body.local_bounds = {{0, 1, 0}, {0.7f, 1.8f, 0.7f}};
    auto block = [&world](const char* name, Vector3 at, Vector3 size) -> Renderer& {
        GameObject& object = world.create_object(name);
        object.transform().set_position(at);
        Renderer& renderer = object.add_component<Renderer>();
        renderer.local_bounds = {{0, 0, 0}, size};
        return renderer;
    };
    const Renderer& in_the_way = block("Crate in the way", {0, 1, -1.5f}, {3, 2, 1});
    const Renderer& beside = block("Crate beside", {8, 1, -1.5f}, {3, 2, 1});
    const Renderer& post = block("Post", {0, 2.5f, -0.8f}, {0.2f, 5, 0.2f});
    GameObject& eye = world.create_object("Eye");
    eye.transform().set_position({0, 4, -6});
    Camera& camera = eye.add_component<Camera>();
    eye.add_component<CameraFollow>().target = player.transform();

    const std::optional<Vector3> followed = followed_point(camera);
    ASSERT_TRUE(followed.has_value());
    EXPECT_EQ(*followed, (Vector3{0, 1.5f, 0}));
    const std::vector<const Renderer*> all{&body, &in_the_way, &beside, &post};
    const std::vector<const Renderer*> faded = view_blockers(all, camera, eye.transform().position(), *followed);
    EXPECT_EQ(faded, (std::vector<const Renderer*>{&in_the_way}));
}

}  // namespace
}  // namespace zw::render
