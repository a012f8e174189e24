/*
 * Checks how a transform's world placement is worked out from its ancestors and how writing a
 * world value is turned back into a local one. All tests start from one parent with one child and
 * compare positions and directions with a small tolerance, since rotations leave rounding errors.
 * Other tests cover reparenting, the refusal of cycles, the stamp that tells whether a world
 * placement has changed, aiming with look_at, and finding a child by name.
 */
#include <gtest/gtest.h>

#include "platform/scene/world.h"

namespace zw {
namespace {

class Transforms : public ::testing::Test {
protected:
    // The world must be declared first, as both objects are created in it during member
    // initialisation.
    World world;
    GameObject& parent = world.create_object("parent");
    GameObject& child = world.create_object("child", &parent.transform());
};

TEST_F(Transforms, ChildFollowsItsParentsPositionRotationAndScale) {
    // Worked through: local (0, 0, 2) is scaled to (0, 0, 4), turned to (4, 0, 0) and moved by the
    // parent's (1, 0, 0) to (5, 0, 0).
    child.transform().set_local_position({0, 0, 2});
    parent.transform().set_position({1, 0, 0});
    parent.transform().set_rotation(Quaternion::euler(0, 90, 0));
    parent.transform().set_local_scale({2, 2, 2});
    // +Z turned 90 degrees about Y points along +X; scaled by 2.
    EXPECT_TRUE(approx_equal(child.transform().position(), Vector3{5, 0, 0}, 1e-4f));
    EXPECT_TRUE(approx_equal(child.transform().forward(), Vector3{1, 0, 0}, 1e-4f));
    EXPECT_TRUE(approx_equal(child.transform().lossy_scale(), Vector3{2, 2, 2}, 1e-4f));
}

TEST_F(Transforms, SettingTheWorldPositionOfAChildSolvesItsLocalOne) {
    parent.transform().set_position({10, 0, 0});
    parent.transform().set_rotation(Quaternion::euler(0, 180, 0));
    // The child lies 3 along +Z from the parent in the world. Undoing the parent's half turn makes
    // that -3 in local space.
    child.transform().set_position({10, 0, 3});
    EXPECT_TRUE(approx_equal(child.transform().local_position(), Vector3{0, 0, -3}, 1e-4f));
    EXPECT_TRUE(approx_equal(parent.transform().inverse_transform_point({10, 0, 3}), Vector3{0, 0, -3}, 1e-4f));
}

TEST_F(Transforms, ReparentingKeepsTheWorldPlacementUnlessAskedNotTo) {
    parent.transform().set_position({5, 0, 0});
    GameObject& other = world.create_object("other");
    child.transform().set_local_position({1, 0, 0});
    // By default the world position is kept: 5 + 1 = 6 stays, and as the new parent is at the
    // origin the local position becomes 6 too.
    child.transform().set_parent(&other.transform());
    EXPECT_TRUE(approx_equal(child.transform().position(), Vector3{6, 0, 0}, 1e-4f));
    // With false the local position is kept instead, so the local 6 now counts from the parent at
    // 5 and the child jumps to 11.
    child.transform().set_parent(&parent.transform(), false);
    EXPECT_TRUE(approx_equal(child.transform().position(), Vector3{11, 0, 0}, 1e-4f));
    EXPECT_EQ(other.transform().child_count(), 0);
}

TEST_F(Transforms, ACycleIsRefused) {
    // Hanging the parent below its own child is ignored, and the existing link stays as it was.
    parent.transform().set_parent(&child.transform());
    EXPECT_EQ(parent.transform().parent(), nullptr);
    EXPECT_TRUE(child.transform().is_child_of(parent.transform()));
}

TEST_F(Transforms, WorldStampRisesWhenAnAncestorMovesAndOnlyThen) {
    const auto before = child.transform().world_stamp();
    // Reading the stamp must not raise it. Only its growth is checked, not by how much, so it
    // serves for comparison and not for counting moves.
    EXPECT_EQ(child.transform().world_stamp(), before);
    parent.transform().set_position({0, 1, 0});
    const auto moved = child.transform().world_stamp();
    EXPECT_GT(moved, before);
    GameObject& unrelated = world.create_object("unrelated");
    unrelated.transform().set_position({3, 3, 3});
    EXPECT_EQ(child.transform().world_stamp(), moved);
}

TEST_F(Transforms, LookAtPointsForwardAtTheTarget) {
    parent.transform().set_position({1, 0, 1});
    parent.transform().look_at({1, 0, 5});
    EXPECT_TRUE(approx_equal(parent.transform().forward(), Vector3{0, 0, 1}, 1e-4f));
    // From (1, 0, 1) the target lies along -X. With forward there and up along +Y, right comes out
    // as +Z.
    parent.transform().look_at({-3, 0, 1});
    EXPECT_TRUE(approx_equal(parent.transform().forward(), Vector3{-1, 0, 0}, 1e-4f));
    EXPECT_TRUE(approx_equal(parent.transform().right(), Vector3{0, 0, 1}, 1e-4f));
}

TEST_F(Transforms, FindChildByName) {
    EXPECT_EQ(parent.transform().find_child("child"), &child.transform());
    EXPECT_EQ(parent.transform().find_child("nobody"), nullptr);
}

}  // namespace
}  // namespace zw
