/*
 * Casts rays at colliders and checks what is struck, where, and which object is named. The first
 * tests cover the shapes, distance limits, layers and triggers. The later ones change the scene
 * between rays by moving, reparenting, rescaling, switching off or destroying objects, and ask
 * whether the next ray sees the new state. Whether a step or sync comes between a change and its
 * ray is part of what a test checks, so adding or dropping one alters its meaning.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/physics/physics_test_world.h"

namespace zw {
namespace {

using testing::PhysicsTest;

class Raycast : public PhysicsTest {};

// One shape, one ray and the hit expected from it. The shape's size is not part of the case: the
// test body fixes it for each kind.
struct ShapeCase {
    const char* name;
    ColliderGeometry::Kind kind;
    Vector3 position;
    Vector3 euler;
    Vector3 origin;
    // Need not have unit length; SphereCentre passes (0, 0, 2) and still expects a distance of 9.
    Vector3 direction;
    // Measured in world units from the origin to the entry point, not in multiples of `direction`.
    float distance;
    // Points out of the shape, back towards the side the ray came from.
    Vector3 normal;
};

// Each shape alone in the world; the ray must report where it enters.
class RaycastShapes : public PhysicsTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(RaycastShapes, ReportsEntryPointDistanceAndNormal) {
    const ShapeCase& c = GetParam();
    GameObject& object = placed("target", c.position);
    object.transform().set_euler_angles(c.euler);
    // Sizes the expected distances rest on: the box reaches 1 from its centre, the sphere has
    // radius 1, and the capsule stands along y with radius 0.5 and total height 3, so its cap
    // centres lie at y 1 and -1.
    switch (c.kind) {
        case ColliderGeometry::Kind::Box: object.add_component<BoxCollider>(Vector3{2, 2, 2}); break;
        case ColliderGeometry::Kind::Sphere: object.add_component<SphereCollider>(1.0f); break;
        case ColliderGeometry::Kind::Capsule: object.add_component<CapsuleCollider>(0.5f, 3.0f, 1); break;
    }
    const auto hit = physics.raycast(c.origin, c.direction, 100.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
    EXPECT_TRUE(vectors_near(hit->normal, c.normal));
    // The direction is normalised first, as `distance` is a true length.
    EXPECT_TRUE(vectors_near(hit->point, c.origin + c.direction.normalized() * c.distance));
    EXPECT_EQ(&hit->collider->game_object(), &object);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, RaycastShapes,
    ::testing::Values(
        ShapeCase{"BoxFace", ColliderGeometry::Kind::Box, {0, 0, 10}, {}, {0, 0, 0}, {0, 0, 1}, 9.0f, {0, 0, -1}},
        ShapeCase{"BoxTurnedHalfRight", ColliderGeometry::Kind::Box, {0, 0, 10}, {0, 45, 0}, {0.3f, 0, 0},
                  {0, 0, 1}, 10.0f - (std::sqrt(2.0f) - 0.3f), {0.70710678f, 0, -0.70710678f}},
        ShapeCase{"BoxFromAbove", ColliderGeometry::Kind::Box, {3, 0, 0}, {}, {3, 20, 0}, {0, -1, 0}, 19.0f,
                  {0, 1, 0}},
        ShapeCase{"SphereCentre", ColliderGeometry::Kind::Sphere, {0, 0, 10}, {}, {0, 0, 0}, {0, 0, 2}, 9.0f,
                  {0, 0, -1}},
        ShapeCase{"SphereOffCentre", ColliderGeometry::Kind::Sphere, {0, 0.6f, 10}, {}, {0, 0, 0}, {0, 0, 1},
                  10.0f - 0.8f, {0, -0.6f, -0.8f}},
        ShapeCase{"CapsuleSide", ColliderGeometry::Kind::Capsule, {5, 0, 0}, {}, {0, 0.5f, 0}, {1, 0, 0}, 4.5f,
                  {-1, 0, 0}},
        ShapeCase{"CapsuleCapFromAbove", ColliderGeometry::Kind::Capsule, {0, 0, 0}, {}, {0, 10, 0}, {0, -1, 0},
                  8.5f, {0, 1, 0}},
        ShapeCase{"CapsuleRolledOntoX", ColliderGeometry::Kind::Capsule, {0, 0, 0}, {0, 0, 90}, {0.8f, 10, 0},
                  {0, -1, 0}, 9.5f, {0, 1, 0}},
        ShapeCase{"CapsuleCapCorner", ColliderGeometry::Kind::Capsule, {0, 0, 0}, {0, 0, 90}, {1.2f, 10, 0},
                  {0, -1, 0}, 10.0f - std::sqrt(0.21f), {0.4f, std::sqrt(0.21f) / 0.5f, 0}}),
    [](const auto& test) { return std::string(test.param.name); });

// The wall's near face is at z = 9, so a reach of 8.9 falls short and 9.1 gets there.
TEST_F(Raycast, MissesBeyondMaxDistanceAndFromInside) {
    box("wall", Vector3{0, 0, 10}, Vector3{2, 2, 2});
    EXPECT_FALSE(physics.raycast(Vector3::zero(), Vector3::forward(), 8.9f).has_value());
    EXPECT_TRUE(physics.raycast(Vector3::zero(), Vector3::forward(), 9.1f).has_value());
    EXPECT_FALSE(physics.raycast(Vector3{0, 0, 10}, Vector3::forward(), 100.0f).has_value())
        << "a collider holding the origin is not struck";
    EXPECT_FALSE(physics.raycast(Vector3::zero(), Vector3::back(), 100.0f).has_value());
    // A zero direction leads nowhere and must give no hit, even though it cannot be normalised.
    EXPECT_FALSE(physics.raycast(Vector3::zero(), Vector3::zero(), 100.0f).has_value());
}

TEST_F(Raycast, StopsAtTheNearestOfARow) {
    // Made from the farthest to the nearest, so the first box created is not the right answer. The
    // nearest has its face at 4 - 0.5 = 3.5.
    for (int i = 5; i >= 1; --i) box("box " + std::to_string(i), Vector3{0, 0, 4.0f * i}, Vector3::one());
    const auto hit = physics.raycast(Vector3::zero(), Vector3::forward(), 100.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->game_object().name(), "box 1");
    EXPECT_NEAR(hit->distance, 3.5f, 1e-4f);
}

TEST_F(Raycast, StaticCollidersAreFoundBeforeAndAfterTheySettle) {
    box("wall", Vector3{0, 0, 10}, Vector3{2, 2, 2});
    // The frames add up: the rays are cast after 0, 1 and 11 frames. The first one must find a
    // wall that no step has seen yet.
    for (int frames : {0, 1, 10}) {
        step(frames);
        const auto hit = physics.raycast(Vector3::zero(), Vector3::forward(), 100.0f);
        ASSERT_TRUE(hit.has_value()) << "after " << frames << " more frames";
        EXPECT_NEAR(hit->distance, 9.0f, 1e-4f);
    }
}

TEST_F(Raycast, MaskSkipsOtherLayersAndTheDefaultSkipsIgnoreRaycast) {
    BoxCollider& near = box("near", Vector3{0, 0, 5}, Vector3::one());
    near.game_object().set_layer(9);
    box("far", Vector3{0, 0, 10}, Vector3::one()).game_object().set_layer(8);
    // The near box stands in the way but is on layer 9, so a mask of layer 8 alone lets the ray
    // through. No step has run since the layers were set.
    const auto far_only = physics.raycast(Vector3::zero(), Vector3::forward(), 100.0f, layer_bit(8));
    ASSERT_TRUE(far_only.has_value());
    EXPECT_EQ(far_only->collider->game_object().name(), "far");
    EXPECT_FALSE(physics.raycast(Vector3::zero(), Vector3::forward(), 100.0f, layer_bit(3)).has_value());

    // The default mask leaves this layer out, so the ray goes on to the far box on layer 8.
    near.game_object().set_layer(ignore_raycast_layer);
    step();
    const auto by_default = physics.raycast(Vector3::zero(), Vector3::forward(), 100.0f);
    ASSERT_TRUE(by_default.has_value());
    EXPECT_EQ(by_default->collider->game_object().name(), "far");
}

TEST_F(Raycast, TriggersAreStruckOnlyWhenAsked) {
    // Set after the component was added, and it must count by the next ray.
    box("zone", Vector3{0, 0, 5}, Vector3::one()).is_trigger = true;
    box("wall", Vector3{0, 0, 10}, Vector3::one());
    const auto ignoring = physics.raycast(Vector3::zero(), Vector3::forward(), 100.0f);
    ASSERT_TRUE(ignoring.has_value());
    EXPECT_EQ(ignoring->collider->game_object().name(), "wall");
    // The same ray as before, now with triggers allowed, stops at the zone because it is nearer
    // than the wall.
    const auto seeing =
        physics.raycast(Vector3::zero(), Vector3::forward(), 100.0f, default_raycast_mask, QueryTriggers::Collide);
    ASSERT_TRUE(seeing.has_value());
    EXPECT_EQ(seeing->collider->game_object().name(), "zone");
}

// A zombie-like root with hit boxes as children, moved by game code.
class RaycastHitBoxes : public PhysicsTest {
protected:
    // Must be declared before the hit boxes, whose initialisers take its transform as their
    // parent.
    GameObject& zombie = placed("zombie", Vector3{0, 0, 10});
    // Positions are given in world space even for a child, so under the root at z 10 this box ends
    // up at local (0, 1, 0).
    BoxCollider& body = box("body", Vector3{0, 1, 10}, Vector3{0.6f, 0.8f, 0.4f}, &zombie.transform());
    SphereCollider& head = ball("head", Vector3{0, 1.7f, 10}, 0.15f, &zombie.transform());
    CapsuleCollider& leg = placed("leg", Vector3{0.15f, 0.3f, 10}, &zombie.transform())
                               .add_component<CapsuleCollider>(0.08f, 0.6f, 1);
};

TEST_F(RaycastHitBoxes, TheStruckChildIsNamedWithItsOwnTransform) {
    struct Aim {
        float height;
        Collider* expected;
    };
    for (const Aim aim : {Aim{1.0f, &body}, Aim{1.7f, &head}, Aim{0.3f, &leg}}) {
        // The leg stands 0.15 to the side with a radius of 0.08, so a ray at x 0 would pass it by.
        const Vector3 origin{aim.expected == &leg ? 0.15f : 0.0f, aim.height, 0};
        const auto hit = physics.raycast(origin, Vector3::forward(), 100.0f);
        ASSERT_TRUE(hit.has_value()) << "at height " << aim.height;
        EXPECT_EQ(hit->collider, aim.expected) << "at height " << aim.height;
        EXPECT_EQ(hit->transform, &aim.expected->transform()) << "no rigid body: the collider's own transform";
        EXPECT_EQ(hit->rigidbody, nullptr);
    }
}

// The root is moved and turned with no step before the next ray, so the query itself must pick up
// the new place.
TEST_F(RaycastHitBoxes, AMovedRootIsFoundAtItsNewPlace) {
    step();
    zombie.transform().set_position(Vector3{5, 0, 10});
    zombie.transform().set_euler_angles(Vector3{0, 90, 0});
    EXPECT_FALSE(physics.raycast(Vector3{0, 1.7f, 0}, Vector3::forward(), 100.0f).has_value())
        << "the old place is empty within the same frame";
    // The head sits on the root's vertical axis, so the quarter turn does not shift it: it is at
    // (5, 1.7, 10).
    const auto moved = physics.raycast(Vector3{5, 1.7f, 0}, Vector3::forward(), 100.0f);
    ASSERT_TRUE(moved.has_value());
    EXPECT_EQ(moved->collider, &head);

    // A child moved on its own, 2 m along the turned root's forward (+x):
    // the box, turned with the root, shows its 0.4 m depth along x.
    step(3);
    // After the 90 degree turn the local 2 m along z point along world x, which puts the centre at
    // 5 + 2 = 7.
    body.transform().set_local_position(Vector3{0, 1, 2});
    // Here the child moves alone under a still root, and the change is synced by hand before the
    // ray. The tests that move a root cast the next ray without this call.
    physics.sync_transforms();
    const auto child = physics.raycast(Vector3{0, 1, 10}, Vector3::right(), 100.0f);
    ASSERT_TRUE(child.has_value());
    EXPECT_EQ(child->collider, &body);
    EXPECT_NEAR(child->distance, 7.0f - 0.2f, 1e-4f);
}

// Bodies are read again only when something under their root moved; a new
// root above the zombie, or a hit box taken to another zombie, must still be
// followed.
TEST_F(RaycastHitBoxes, AZombiePutUnderANewRootFollowsThatRoot) {
    GameObject& carrier = placed("carrier", Vector3{0, 0, 10});
    step();
    zombie.transform().set_parent(&carrier.transform());
    // Lets the new parent settle before the carrier moves, so the move alone has to bring the
    // zombie along.
    step(3);
    carrier.transform().set_position(Vector3{-6, 0, 10});
    const auto moved = physics.raycast(Vector3{-6, 1.7f, 0}, Vector3::forward(), 100.0f);
    ASSERT_TRUE(moved.has_value()) << "the zombie went with its new root";
    EXPECT_EQ(moved->collider, &head);
    EXPECT_FALSE(physics.raycast(Vector3{0, 1.7f, 0}, Vector3::forward(), 100.0f).has_value());
}

TEST_F(RaycastHitBoxes, AHitBoxTakenToAnotherZombieLeavesTheFirst) {
    GameObject& other = placed("other", Vector3{6, 0, 10});
    step(3);
    // Reparenting keeps the world position, so the head at x 0 gets a local x of -6 under the root
    // at x 6.
    head.transform().set_parent(&other.transform());
    const auto taken = physics.raycast(Vector3{0, 1.7f, 0}, Vector3::forward(), 100.0f);
    ASSERT_TRUE(taken.has_value()) << "the head kept its place in the world, now under the other zombie";
    EXPECT_EQ(taken->collider, &head);
    // The head keeps its local x of -6, so with the root at 12 it stands at 12 - 6 = 6.
    other.transform().set_position(Vector3{12, 0, 10});
    const auto carried = physics.raycast(Vector3{6, 1.7f, 0}, Vector3::forward(), 100.0f);
    ASSERT_TRUE(carried.has_value()) << "moved with the other zombie, 6 m along";
    EXPECT_EQ(carried->collider, &head);
    other.transform().set_position(Vector3{6, 0, 10});
    // Puts the head on the axis of the second zombie, at world (6, 1.7, 10), well away from the
    // first.
    head.transform().set_local_position(Vector3{0, 1.7f, 0});
    step();
    EXPECT_FALSE(physics.raycast(Vector3{0, 1.7f, 0}, Vector3::forward(), 100.0f).has_value())
        << "nothing of it is left with the first zombie";
    const auto followed = physics.raycast(Vector3{6, 1.7f, 0}, Vector3::forward(), 100.0f);
    ASSERT_TRUE(followed.has_value());
    EXPECT_EQ(followed->collider, &head);
}

// Only the path below the root says whether a child moved within it: a root
// that moves again in the step where its child moves must not hide the move,
// nor a rescaled root the new scale of still children.
TEST_F(RaycastHitBoxes, AChildMovedWhileItsRootMovesIsFoundAtItsNewPlace) {
    step(3);
    zombie.transform().set_position(Vector3{1, 0, 10});
    // Root and child both change before the same step. The head should then be at (1, 2.5, 10),
    // with the root's x and its own new height.
    head.transform().set_local_position(Vector3{0, 2.5f, 0});
    step();
    // The body's top is at y 1.4 and the raised head's bottom at 2.35, so a ray at 1.7 strikes
    // something only if the head was left at its old height.
    EXPECT_FALSE(physics.raycast(Vector3{1, 1.7f, 0}, Vector3::forward(), 100.0f).has_value());
    const auto raised = physics.raycast(Vector3{1, 2.5f, 0}, Vector3::forward(), 100.0f);
    ASSERT_TRUE(raised.has_value());
    EXPECT_EQ(raised->collider, &head);

    // No child is touched here, yet the head rises to 2.5 * 2 = 5 and its radius grows with it.
    zombie.transform().set_local_scale(Vector3{2, 2, 2});
    step();
    const auto tall = physics.raycast(Vector3{1, 5.0f, 0}, Vector3::forward(), 100.0f);
    ASSERT_TRUE(tall.has_value());
    EXPECT_EQ(tall->collider, &head);
}

// The query trees keep fat AABBs, a margin larger than the boxes, and
// re-insert a box only once it leaves its fat AABB: a zombie walking in steps smaller
// than that margin, its reach trigger with it, is still struck where it
// stands now, at each step, and never where it was.
TEST_F(RaycastHitBoxes, AZombieWalkingInSmallStepsIsStruckWhereItIsNow) {
    // Half of 1.2 is 0.6, so this trigger reaches well beyond the body's half width of 0.3 and
    // gives the walk an outer edge to test.
    BoxCollider& reach = box("reach", Vector3{0, 1, 10}, Vector3{1.2f, 0.2f, 1.2f}, &zombie.transform());
    reach.is_trigger = true;
    step(3);
    // 150 paces of 0.02 make 3 m, far more than the margin, so the boxes leave their fat AABBs
    // several times on the way.
    constexpr float pace = 0.02f;
    for (int i = 1; i <= 150; ++i) {
        const float x = pace * static_cast<float>(i);
        zombie.transform().set_position(Vector3{x, 0, 10});
        // A step comes after one pace in three; after the other two the ray has to find the new
        // place without one.
        if (i % 3 == 0) step();
        const auto head_on = physics.raycast(Vector3{x, 1.7f, 0}, Vector3::forward(), 100.0f);
        ASSERT_TRUE(head_on.has_value()) << "after " << i << " paces";
        EXPECT_EQ(head_on->collider, &head);
        EXPECT_NEAR(head_on->distance, 10.0f - 0.15f, 1e-4f);
        // Aimed 1 cm inside the trigger's edge at x + 0.6, so a shape lagging by a single pace of
        // 2 cm would be missed.
        const auto edge_on = physics.raycast(Vector3{x + 0.59f, 1.0f, 0}, Vector3::forward(), 100.0f,
                                             default_raycast_mask, QueryTriggers::Collide);
        ASSERT_TRUE(edge_on.has_value()) << "the reach's far edge after " << i << " paces";
        EXPECT_EQ(edge_on->collider, &reach);
        // The head's radius is 0.15, so 0.35 behind its centre is 0.2 clear of it. That spot can
        // still lie within the fat AABB, so finding the box alone must not count as a hit.
        const auto left_behind = physics.raycast(Vector3{x - 0.35f, 1.7f, 0}, Vector3::forward(), 100.0f);
        EXPECT_FALSE(left_behind.has_value()) << "where the head was, after " << i << " paces";
    }
}

// Nothing but the head is at this height, as the body ends at 1.4. Both switches must take effect
// for the next ray without a step.
TEST_F(RaycastHitBoxes, ASwitchedOffChildIsNoLongerStruck) {
    head.game_object().set_active(false);
    const auto hit = physics.raycast(Vector3{0, 1.7f, 0}, Vector3::forward(), 100.0f);
    EXPECT_FALSE(hit.has_value());
    head.game_object().set_active(true);
    const auto again = physics.raycast(Vector3{0, 1.7f, 0}, Vector3::forward(), 100.0f);
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->collider, &head);
}

TEST_F(Raycast, AFieldSetAfterSwitchOnIsUsed) {
    BoxCollider& wall = placed("wall", Vector3{0, 0, 10}).add_component<BoxCollider>();
    // Changed after the component was added and before any step; the face must be at 10 - 4 / 2 =
    // 8.
    wall.size = Vector3{4, 4, 4};
    const auto hit = physics.raycast(Vector3::zero(), Vector3::forward(), 100.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->distance, 8.0f, 1e-4f);
    step();
    wall.size = Vector3{2, 2, 2};
    // The centre moves to z 8 and the half size drops to 1, so the face is at 8 - 1 = 7.
    wall.center = Vector3{0, 0, -2};
    step();
    const auto changed = physics.raycast(Vector3::zero(), Vector3::forward(), 100.0f);
    ASSERT_TRUE(changed.has_value());
    EXPECT_NEAR(changed->distance, 7.0f, 1e-4f) << "centre 2 m nearer, half size 1 m smaller";
}

TEST_F(Raycast, ScaleOfTheObjectAndItsParentsGrowsTheShape) {
    GameObject& parent = placed("parent", Vector3{0, 0, 10});
    parent.transform().set_local_scale(Vector3{1, 1, 2});
    // The scales multiply along z: 2 * 3 = 6 makes the unit box reach 3 from its centre, and 10 -
    // 3 = 7. The child shares its parent's position, so the parent's scale does not shift it.
    box("child", Vector3{0, 0, 10}, Vector3::one(), &parent.transform()).transform().set_local_scale(Vector3{1, 1, 3});
    const auto hit = physics.raycast(Vector3::zero(), Vector3::forward(), 100.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->distance, 7.0f, 1e-4f);
}

TEST_F(Raycast, RigidBodyPartsReportTheBodysTransform) {
    GameObject& crate = placed("crate", Vector3{0, 0, 10});
    Rigidbody& rigidbody = crate.add_component<Rigidbody>();
    rigidbody.use_gravity = false;
    // A collider on a child of the body's object belongs to that body. The hit names the lid as
    // collider but gives the crate's transform and Rigidbody.
    BoxCollider& lid = box("lid", Vector3{0, 1, 10}, Vector3::one(), &crate.transform());
    const auto hit = physics.raycast(Vector3{0, 1, 0}, Vector3::forward(), 100.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, &lid);
    EXPECT_EQ(hit->transform, &crate.transform());
    EXPECT_EQ(hit->rigidbody, &rigidbody);
    EXPECT_EQ(lid.attached_rigidbody(), &rigidbody);
}

TEST_F(Raycast, ATriggerRidingOnABodyReportsThatBody) {
    GameObject& crate = placed("crate", Vector3{0, 0, 10});
    Rigidbody& rigidbody = crate.add_component<Rigidbody>();
    rigidbody.use_gravity = false;
    BoxCollider& zone = box("zone", Vector3{0, 1, 10}, Vector3::one(), &crate.transform());
    zone.is_trigger = true;
    // Triggers follow the same rule as solid parts: the zone is the collider, the crate gives the
    // body and the transform.
    const auto ridden =
        physics.raycast(Vector3{0, 1, 0}, Vector3::forward(), 100.0f, default_raycast_mask, QueryTriggers::Collide);
    ASSERT_TRUE(ridden.has_value());
    EXPECT_EQ(ridden->collider, &zone);
    EXPECT_EQ(ridden->rigidbody, &rigidbody);
    EXPECT_EQ(ridden->transform, &crate.transform());

    // No step follows, so the next ray must already see the zone without a body and report the
    // zone's own transform.
    rigidbody.set_enabled(false);
    const auto alone =
        physics.raycast(Vector3{0, 1, 0}, Vector3::forward(), 100.0f, default_raycast_mask, QueryTriggers::Collide);
    ASSERT_TRUE(alone.has_value());
    EXPECT_EQ(alone->rigidbody, nullptr) << "the body it rode on is switched off";
    EXPECT_EQ(alone->transform, &zone.transform());
}

TEST_F(Raycast, CollidersOfASwitchedOffBodyStayWhereTheyAreAsStaticOnes) {
    GameObject& crate = placed("crate", Vector3{0, 0, 10});
    Rigidbody& rigidbody = crate.add_component<Rigidbody>();
    BoxCollider& lid = box("lid", Vector3{0, 1, 10}, Vector3::one(), &crate.transform());
    step(10);
    const float fallen = crate.transform().position().y;
    // Makes sure the crate really fell, or the check that it stops falling would prove nothing.
    ASSERT_LT(fallen, -0.2f);
    rigidbody.set_enabled(false);
    step(10);
    // Compared exactly, because a crate with its body switched off should not be moved at all.
    EXPECT_EQ(crate.transform().position().y, fallen);
    // The lid is a child 1 m above the crate and fell with it, so the ray is aimed at fallen + 1.
    const auto hit = physics.raycast(Vector3{0, fallen + 1, 0}, Vector3::forward(), 100.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, &lid);
    EXPECT_EQ(hit->transform, &lid.transform());
    EXPECT_EQ(hit->rigidbody, nullptr);
}

TEST_F(Raycast, AHitBoxMovedToAnotherRootOutlivesItsOldRoot) {
    GameObject& old_root = placed("old", Vector3{0, 0, 10});
    GameObject& new_root = placed("new", Vector3{0, 0, 10});
    BoxCollider& hit_box = box("hit box", Vector3{0, 1, 10}, Vector3::one(), &old_root.transform());
    step();
    // Both roots stand at the same place, so the box keeps local (0, 1, 0) and goes where the new
    // root goes.
    hit_box.transform().set_parent(&new_root.transform());
    world.destroy(old_root);
    world.run_frame(0.001f);  // too short for a physics step: nothing looks before the old root is gone
    // The box follows to z 20, and its face is half a metre nearer: 19.5. A box lost with the old
    // root would give no hit.
    new_root.transform().set_position(Vector3{0, 0, 20});
    const auto hit = physics.raycast(Vector3{0, 1, 0}, Vector3::forward(), 100.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, &hit_box);
    EXPECT_NEAR(hit->distance, 19.5f, 1e-4f);
}

TEST_F(Raycast, LinecastStopsAtTheSegmentsEnd) {
    box("wall", Vector3{0, 0, 10}, Vector3{2, 2, 2});
    EXPECT_FALSE(physics.linecast(Vector3::zero(), Vector3{0, 0, 8.5f}).has_value());
    const auto hit = physics.linecast(Vector3::zero(), Vector3{0, 0, 9.5f});
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->distance, 9.0f, 1e-4f);
    // Long enough to reach the wall, but the mask holds layer 5 alone and the wall is not on it.
    EXPECT_FALSE(physics.linecast(Vector3::zero(), Vector3{0, 0, 20}, layer_bit(5)).has_value());
}

TEST_F(Raycast, TemplatesAreNeverStruckButTheirClonesAre) {
    GameObject& templ = world.create_template("post");
    templ.add_component<BoxCollider>(Vector3{1, 4, 1});
    // The template's post would stand at the origin, right on this ray, if templates took part in
    // queries.
    EXPECT_FALSE(physics.raycast(Vector3{0, 0, -5}, Vector3::forward(), 100.0f).has_value());
    GameObject& first = world.instantiate(templ, Vector3{0, 0, 5}, Quaternion::identity());
    GameObject& second = world.instantiate(templ, Vector3{3, 0, 5}, Quaternion::identity());
    const auto at_first = physics.raycast(Vector3{0, 0, -5}, Vector3::forward(), 100.0f);
    const auto at_second = physics.raycast(Vector3{3, 0, -5}, Vector3::forward(), 100.0f);
    // Both results are needed below, and reading an empty one would be undefined, hence ASSERT and
    // not EXPECT.
    ASSERT_TRUE(at_first.has_value() && at_second.has_value());
    EXPECT_EQ(&at_first->collider->game_object(), &first);
    EXPECT_EQ(&at_second->collider->game_object(), &second);

    // Two clones of one template must not share their fate: the first disappears from queries
    // while the second is still struck.
    world.destroy(first);
    step();
    EXPECT_FALSE(physics.raycast(Vector3{0, 0, -5}, Vector3::forward(), 100.0f).has_value());
    EXPECT_TRUE(physics.raycast(Vector3{3, 0, -5}, Vector3::forward(), 100.0f).has_value());
}

}  // namespace
}  // namespace zw
