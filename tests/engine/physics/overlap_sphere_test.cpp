/*
 * Checks which colliders a sphere query returns, in what order, and how layers, triggers and moved
 * compounds affect the result. Scenes are built from named objects, so the matchers can compare
 * names, which also pins the order.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/physics/physics_test_world.h"

namespace zw {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::PhysicsTest;

class PhysicsOverlapSphere : public PhysicsTest {
protected:
    std::vector<std::string> names(const std::vector<Collider*>& colliders) {
        std::vector<std::string> found;
        for (const Collider* collider : colliders) found.push_back(collider->game_object().name());
        return found;
    }
};

TEST_F(PhysicsOverlapSphere, FindsEachShapeItTouchesInTheOrderTheyWereMade) {
    box("box", Vector3{3, 0, 0}, Vector3{2, 2, 2});          // nearest face at x = 2
    ball("ball", Vector3{-3.4f, 0, 0}, 1.0f);                // nearest point at x = -2.4
    placed("capsule", Vector3{0, 0, 2.9f}).add_component<CapsuleCollider>(0.5f, 4.0f, 0);  // side at z = 2.4
    box("corner", Vector3{2.2f, 2.2f, 0}, Vector3{2, 2, 2});  // nearest corner (1.2, 1.2): 1.7 away
    // The near corner is only 1.2 away along each axis but 1.7 in a straight line, so a test of
    // bounding boxes alone would wrongly report it.
    EXPECT_THAT(names(physics.overlap_sphere(Vector3::zero(), 1.5f)), IsEmpty());
    EXPECT_THAT(names(physics.overlap_sphere(Vector3::zero(), 2.05f)), ElementsAre("box", "corner"));
    // The order is that of creation, not distance: "corner" is the nearest and still comes last.
    EXPECT_THAT(names(physics.overlap_sphere(Vector3::zero(), 2.45f)), ElementsAre("box", "ball", "capsule", "corner"));
}

TEST_F(PhysicsOverlapSphere, MaskAndTriggerChoiceFilterWhatIsFound) {
    box("wall", Vector3{1, 0, 0}, Vector3::one()).game_object().set_layer(4);
    box("zombie", Vector3{-1, 0, 0}, Vector3::one()).game_object().set_layer(9);
    box("zone", Vector3{0, 0, 1}, Vector3::one()).is_trigger = true;
    EXPECT_THAT(names(physics.overlap_sphere(Vector3::zero(), 1.0f)), ElementsAre("wall", "zombie", "zone"));
    EXPECT_THAT(names(physics.overlap_sphere(Vector3::zero(), 1.0f, layer_bit(9))), ElementsAre("zombie"));
    EXPECT_THAT(names(physics.overlap_sphere(Vector3::zero(), 1.0f, all_layers, QueryTriggers::Ignore)),
                ElementsAre("wall", "zombie"));
}

TEST_F(PhysicsOverlapSphere, ReachesEachHitBoxOfACompoundOnItsOwnLayer) {
    GameObject& zombie = placed("zombie", Vector3{0, 0, 0});
    zombie.set_layer(9);
    zombie.add_component<CapsuleCollider>(0.4f, 1.8f, 1);
    box("chest", Vector3{0, 1.2f, 0}, Vector3{0.5f, 0.5f, 0.3f}, &zombie.transform()).game_object().set_layer(10);
    ball("head", Vector3{0, 1.7f, 0}, 0.15f, &zombie.transform()).game_object().set_layer(10);
    step(10);
    // No step follows the move, so the queries must find the child hit boxes at their new place
    // straight away.
    zombie.transform().set_position(Vector3{4, 0, 0});
    // The head is about 0.35 m from this centre, the chest's nearest edge 0.46 m, just beyond the
    // radius of 0.45.
    EXPECT_THAT(names(physics.overlap_sphere(Vector3{4, 1.75f, 0.5f}, 0.45f, layer_bit(10))), ElementsAre("head"));
    EXPECT_THAT(names(physics.overlap_sphere(Vector3{4, 1.5f, 0.5f}, 0.45f, layer_bit(10))),
                ElementsAre("chest", "head"));
    EXPECT_THAT(names(physics.overlap_sphere(Vector3{4, 0.5f, 0.5f}, 0.45f, layer_bit(9))), ElementsAre("zombie"));
    // With no mask given, an empty result shows that neither the capsule nor a hit box stayed
    // behind.
    EXPECT_THAT(names(physics.overlap_sphere(Vector3{0, 1.5f, 0.5f}, 0.45f)), IsEmpty());
}

}  // namespace
}  // namespace zw
