/*
 * Checks the box in world space that a renderer derives from its local bounds and its object's
 * transform. The tests vary scale, rotation, position and parent, and compare centre and half-size
 * with values worked out by hand. The last two read the box once before changing anything, because
 * a box kept from an earlier read must not outlive a change or pass to a copy.
 */
#include <gtest/gtest.h>

#include "engine/math/math_expect.h"
#include "engine/scene/world.h"
#include "engine/visibility/renderer.h"

namespace zw {
namespace {

class VisibilityBounds : public ::testing::Test {
protected:
    World world;
    // Members are set up in the order they are declared: the object needs the world, and the
    // renderer needs the object.
    GameObject& object = world.create_object("crate");
    Renderer& renderer = object.add_component<Renderer>();
};

TEST_F(VisibilityBounds, ScaleRotationAndOffsetReachTheWorldBox) {
    object.transform().set_position({5, 0, 0});
    object.transform().set_local_scale({2, 1, 1});
    object.transform().set_euler_angles({0, 90, 0});  // +X turns to -Z, +Z to +X
    // Local bounds hold a centre and a full size, while the world box holds half-sizes. The centre
    // (1, 0, 0) is scaled to (2, 0, 0), turned to (0, 0, -2) and moved to (5, 0, -2).
    renderer.local_bounds = {{1, 0, 0}, {1, 2, 4}};

    const Bounds box = renderer.world_bounds();
    EXPECT_TRUE(vectors_near(box.center, {5, 0, -2}));
    // Scaled half-size (1, 1, 2), its x and z swapped by the turn.
    EXPECT_TRUE(vectors_near(box.extents, {2, 1, 1}));
}

TEST_F(VisibilityBounds, ATurnedBoxGrowsItsWorldBox) {
    object.transform().set_euler_angles({0, 45, 0});
    renderer.local_bounds = {{0, 0, 0}, {2, 2, 2}};
    // With half-sizes of 1, a 45 degree turn about y reaches cos 45 + sin 45 = sqrt 2 in x and z;
    // y is unchanged.
    const float reach = std::sqrt(2.0f);
    EXPECT_TRUE(vectors_near(renderer.world_bounds().extents, {reach, 1, reach}));
}

TEST_F(VisibilityBounds, ParentsPlacementCounts) {
    GameObject& parent = world.create_object("shelf");
    parent.transform().set_position({0, 3, 0});
    parent.transform().set_local_scale({3, 3, 3});
    object.transform().set_parent(&parent.transform(), false);
    object.transform().set_local_position({1, 0, 0});

    const Bounds box = renderer.world_bounds();
    // The parent's scale also multiplies the child's offset: x = 3 * 1, with y = 3 from the
    // parent's own position. The default box is 1 wide, so its half-size becomes 0.5 * 3 = 1.5.
    EXPECT_TRUE(vectors_near(box.center, {3, 3, 0}));
    EXPECT_TRUE(vectors_near(box.extents, {1.5f, 1.5f, 1.5f}));
}

TEST_F(VisibilityBounds, NegativeScaleStillGivesAPositiveBox) {
    object.transform().set_local_scale({-2, 1, 1});
    // The sign of the scale must drop out: 0.5 * 2 = 1, not -1.
    EXPECT_TRUE(vectors_near(renderer.world_bounds().extents, {1, 0.5f, 0.5f}));
}

// The box is kept between reads; each kind of change after a first read must
// still reach it.
TEST_F(VisibilityBounds, TheBoxFollowsChangesMadeAfterItWasRead) {
    GameObject& parent = world.create_object("shelf");
    object.transform().set_parent(&parent.transform(), false);
    // This first read makes the renderer work out a box; without it the checks below could not
    // catch a stale one.
    ASSERT_TRUE(vectors_near(renderer.world_bounds().center, {0, 0, 0}));

    object.transform().set_local_position({1, 0, 0});
    EXPECT_TRUE(vectors_near(renderer.world_bounds().center, {1, 0, 0}));

    parent.transform().set_position({0, 4, 0});
    EXPECT_TRUE(vectors_near(renderer.world_bounds().center, {1, 4, 0}));

    renderer.local_bounds = {{0, 1, 0}, {2, 2, 2}};
    // The parent's y of 4 and the new local centre's y of 1 add up to 5.
    EXPECT_TRUE(vectors_near(renderer.world_bounds().center, {1, 5, 0}));
    EXPECT_TRUE(vectors_near(renderer.world_bounds().extents, {1, 1, 1}));

    // Passing false keeps the local position (1, 0, 0), so the parent's height of 4 drops out.
    object.transform().set_parent(nullptr, false);
    EXPECT_TRUE(vectors_near(renderer.world_bounds().center, {1, 1, 0}));
}

TEST_F(VisibilityBounds, ACopyWorksOutItsOwnBox) {
    object.transform().set_position({2, 0, 0});
    ASSERT_TRUE(vectors_near(renderer.world_bounds().center, {2, 0, 0}));
    // Copied after the source's box was worked out at x = 2; a copy that took that box over would
    // still answer 2.
    GameObject& copy = world.instantiate(object);
    copy.transform().set_position({-3, 0, 0});
    EXPECT_TRUE(vectors_near(copy.get_component<Renderer>()->world_bounds().center, {-3, 0, 0}));
}

}  // namespace
}  // namespace zw
