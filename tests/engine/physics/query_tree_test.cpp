/*
 * Takes bodies through a QueryTree by insert, move, remove and collect, without any physics world.
 * The tree writes a body's leaf and its widened box back into the Body, so the tests read those
 * fields directly as well as asking collect. The positions are picked to fall just inside or just
 * outside the 0.4 m margin.
 */
#include "engine/physics/query_tree.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/physics/physics_body.h"

namespace zw::detail {
namespace {

btDbvtVolume box_at(float x, float half = 0.5f) {
    return btDbvtVolume::FromCE(btVector3(x, 0, 0), btVector3(half, half, half));
}

std::unique_ptr<Body> body_with_object() {
    auto body = std::make_unique<Body>();
    body->object = std::make_unique<btCollisionObject>();
    return body;
}

// Asks with a cube 2 cm wide, so a body is found when its leaf's box comes within a centimetre of
// x.
std::vector<btCollisionObject*> found_near(const QueryTree& tree, float x) {
    std::vector<btCollisionObject*> found;
    tree.collect(btVector3(x - 0.01f, -0.01f, -0.01f), btVector3(x + 0.01f, 0.01f, 0.01f), found);
    return found;
}

TEST(QueryTree, ANewLeafHoldsTheExactBoxAndItsFirstMoveOutFilesItFat) {
    QueryTree tree;
    auto body = body_with_object();
    tree.insert(*body, box_at(0));
    EXPECT_EQ(body->query_leaf->volume.Maxs().x(), 0.5f);
    tree.move(*body, box_at(0.05f));
    // 0.4 m on every side of the box as it is now.
    EXPECT_FLOAT_EQ(body->query_fat_aabb.Maxs().x(), 0.95f);
    // 0.05 - 0.5 - 0.4 = -0.85.
    EXPECT_FLOAT_EQ(body->query_fat_aabb.Mins().x(), -0.85f);
    EXPECT_FLOAT_EQ(body->query_leaf->volume.Maxs().y(), 0.9f);
}

TEST(QueryTree, AMoveInsideTheFatBoxLeavesTheLeafAndOneOutsideReinsertsIt) {
    QueryTree tree;
    auto body = body_with_object();
    tree.insert(*body, box_at(0));
    tree.move(*body, box_at(0.05f));
    const btDbvtVolume fat = body->query_fat_aabb;
    tree.move(*body, box_at(0.40f));  // max x 0.90, still inside 0.95
    EXPECT_EQ(body->query_leaf->volume.Maxs().x(), fat.Maxs().x());
    tree.move(*body, box_at(0.46f));  // max x 0.96: out by a centimetre
    // The new fat box is built round the new position: 0.46 + 0.5 + 0.4 = 1.36.
    EXPECT_FLOAT_EQ(body->query_leaf->volume.Maxs().x(), 1.36f);
}

TEST(QueryTree, CollectFindsByFatBoxAndForgetsRemovedBodies) {
    QueryTree tree;
    auto near = body_with_object();
    auto far = body_with_object();
    tree.insert(*near, box_at(0));
    tree.insert(*far, box_at(10));
    // This move widens the leaf to 0.1 + 0.5 + 0.4 = 1.0, while the box itself ends at 0.6.
    tree.move(*near, box_at(0.1f));
    // Beyond the box itself but inside its margin.
    EXPECT_EQ(found_near(tree, 0.9f), std::vector<btCollisionObject*>{near->object.get()});
    EXPECT_EQ(found_near(tree, 10), std::vector<btCollisionObject*>{far->object.get()});
    tree.remove(*far);
    EXPECT_EQ(far->query_leaf, nullptr);
    EXPECT_TRUE(found_near(tree, 10).empty());
    tree.remove(*far);  // a second removal does nothing
    // Moving a removed body must not put it back into the tree.
    tree.move(*far, box_at(20));
    EXPECT_TRUE(found_near(tree, 20).empty());
}

}  // namespace
}  // namespace zw::detail
