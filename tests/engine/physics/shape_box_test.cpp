/*
 * Checks that a box taken once from a collision shape and then placed anywhere equals, bit for
 * bit, what Bullet's getAabb gives for the shape there. Bare shapes and compounds come first:
 * ShapeBox::of measures, in_world places, and matches_bullet compares over a list of placements.
 * After them the physics system itself is driven, and the box it holds for each body is compared
 * after moves, steps and changed collider fields. A kept box is a snapshot, so it has to be taken
 * again when its shape changes.
 */
#include "engine/physics/shape_box.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/physics/bullet_math.h"
#include "engine/physics/physics_impl.h"
#include "engine/physics/physics_test_world.h"
#include "engine/physics/trigger_finder.h"

namespace zw::detail {
namespace {

// Compares the representation, since == would take 0 and -0 for equal. The loop stops at 3 because
// btVector3 carries a fourth component that is no part of the position.
bool same_bits(const btVector3& a, const btVector3& b) {
    for (int i = 0; i < 3; ++i) {
        if (std::bit_cast<std::uint32_t>(a[i]) != std::bit_cast<std::uint32_t>(b[i])) return false;
    }
    return true;
}

bool same_bits(const btTransform& a, const btTransform& b) {
    for (int row = 0; row < 3; ++row) {
        if (!same_bits(a.getBasis()[row], b.getBasis()[row])) return false;
    }
    return same_bits(a.getOrigin(), b.getOrigin());
}

std::string text(const btVector3& v) {
    return "(" + std::to_string(v.x()) + ", " + std::to_string(v.y()) + ", " + std::to_string(v.z()) + ")";
}

// Bullet's own box of the shape placed there, to the bit.
::testing::AssertionResult matches_bullet(const btDbvtVolume& kept, const btCollisionShape& shape,
                                          const btTransform& placed) {
    btVector3 low;
    btVector3 high;
    shape.getAabb(placed, low, high);
    if (same_bits(kept.Mins(), low) && same_bits(kept.Maxs(), high)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "kept " << text(kept.Mins()) << " to " << text(kept.Maxs())
                                         << ", Bullet's " << text(low) << " to " << text(high);
}

// Turns that leave zeros and exact ones in the basis, and seeded arbitrary ones.
std::vector<btTransform> placements() {
    std::vector<btTransform> all = {
        btTransform::getIdentity(),
        btTransform(btQuaternion::getIdentity(), btVector3(0, 0, 0)),
        btTransform(btQuaternion(btVector3(0, 1, 0), SIMD_HALF_PI), btVector3(-3, 0, 7.25f)),
        btTransform(btQuaternion(btVector3(1, 0, 0), SIMD_PI), btVector3(0.1f, -0.2f, 0)),
        btTransform(btQuaternion(btVector3(1, 1, 0).normalized(), 0.3f), btVector3(-1e-7f, 40, -40)),
    };
    // The fixed seed lets a failing placement come up again in the next run.
    std::mt19937 random(5);
    std::uniform_real_distribution<float> along(-60.0f, 60.0f);
    std::uniform_real_distribution<float> angle(-3.1f, 3.1f);
    for (int i = 0; i < 200; ++i) {
        const btVector3 axis(along(random), along(random) + 0.01f, along(random));
        all.emplace_back(btQuaternion(axis.normalized(), angle(random)),
                         btVector3(along(random), along(random), along(random)));
    }
    return all;
}

struct ShapeCase {
    const char* name;
    // A maker and not the shape itself: the list of cases is filled from an initializer list,
    // which copies its elements, and a unique_ptr cannot be copied.
    std::function<std::unique_ptr<btCollisionShape>()> make;
};

// A btBoxShape keeps its outer size when its margin changes and adjusts its inner extents instead,
// so the box must still reach 0.5, 0.25 and 1.5.
std::unique_ptr<btCollisionShape> box_with_margin() {
    auto box = std::make_unique<btBoxShape>(btVector3(0.5f, 0.25f, 1.5f));
    box->setMargin(0.1f);
    return box;
}

TEST(ShapeBox, EveryShapeKindGivesBulletsOwnBoxAtEveryPlacement) {
    const std::vector<ShapeCase> cases = {
        {"box", [] { return std::make_unique<btBoxShape>(btVector3(0.3f, 0.9f, 0.2f)); }},
        {"box with its own margin", box_with_margin},
        {"box at the smallest size", [] { return std::make_unique<btBoxShape>(btVector3(1e-3f, 1e-3f, 1e-3f)); }},
        {"sphere", [] { return std::make_unique<btSphereShape>(0.4f); }},
        {"capsule along y", [] { return std::make_unique<btCapsuleShape>(0.3f, 1.2f); }},
        {"capsule along x", [] { return std::make_unique<btCapsuleShapeX>(0.25f, 0.8f); }},
        {"capsule along z", [] { return std::make_unique<btCapsuleShapeZ>(0.1f, 2.0f); }},
    };
    for (const ShapeCase& shape_case : cases) {
        SCOPED_TRACE(shape_case.name);
        const std::unique_ptr<btCollisionShape> shape = shape_case.make();
        // Taken once and used at all 205 placements, so nothing of one placement may stick to it.
        const ShapeBox kept = ShapeBox::of(*shape);
        for (const btTransform& placed : placements()) ASSERT_TRUE(matches_bullet(kept.in_world(placed), *shape, placed));
    }
}

// Hit boxes turned in their zombie's frame, a sphere and a capsule among them.
class KeptCompound : public ::testing::Test {
protected:
    KeptCompound() {
        // Added first, the head is child 0, the index the test with the moved child uses.
        compound.addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 1.6f, 0.05f)), &head);
        compound.addChildShape(btTransform(btQuaternion(btVector3(0, 1, 0), 0.4f), btVector3(0, 1.0f, 0)), &chest);
        compound.addChildShape(btTransform(btQuaternion(btVector3(1, 0, 0), 0.2f), btVector3(0.1f, 0.4f, 0)), &leg);
        compound.addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(-0.4f, 1.1f, 0)), &fist);
    }

    void expect_bullets_box_everywhere(const ShapeBox& kept) {
        for (const btTransform& placed : placements()) ASSERT_TRUE(matches_bullet(kept.in_world(placed), compound, placed));
    }

    btBoxShape head{btVector3(0.15f, 0.15f, 0.15f)};
    btBoxShape chest{btVector3(0.3f, 0.35f, 0.2f)};
    btCapsuleShape leg{0.12f, 0.6f};
    btSphereShape fist{0.1f};
    // Declared after the four shapes so that it is destroyed before them: it holds bare pointers
    // to them.
    CompoundShape compound{true, 4};
};

TEST_F(KeptCompound, GivesBulletsOwnBoxAtEveryPlacement) { expect_bullets_box_everywhere(ShapeBox::of(compound)); }

TEST_F(KeptCompound, WithAMarginOfItsOwnToo) {
    // The compound's margin widens its box beyond what its children take up, so it is set before
    // the box is taken.
    compound.setMargin(0.05f);
    expect_bullets_box_everywhere(ShapeBox::of(compound));
}

TEST_F(KeptCompound, AChildMovedLeavesTheOldBoxWrongAndTheOneTakenAgainRight) {
    const ShapeBox before = ShapeBox::of(compound);
    // Passing false leaves the compound's local box alone, so the recalculation has to follow, or
    // Bullet itself would answer for the old place. The head's top rises from 1.6 + 0.15 = 1.75 to
    // 2.25, above the other children, so the earlier box is bound to differ.
    compound.updateChildTransform(0, btTransform(btQuaternion::getIdentity(), btVector3(0.8f, 2.1f, 0)), false);
    compound.recalculateLocalAabb();
    const btTransform placed(btQuaternion(btVector3(0, 1, 0), 1.0f), btVector3(2, 0, -3));
    EXPECT_FALSE(matches_bullet(before.in_world(placed), compound, placed));
    expect_bullets_box_everywhere(ShapeBox::of(compound));
}

TEST(ShapeBox, AnEmptyCompoundGivesBulletsBoxAtItsOrigin) {
    // With no child to enclose, Bullet replaces its inverted starting box by one of zero extent at
    // the origin, before the margin; the kept box has to follow that special case.
    CompoundShape compound(true, 0);
    const ShapeBox kept = ShapeBox::of(compound);
    for (const btTransform& placed : placements()) ASSERT_TRUE(matches_bullet(kept.in_world(placed), compound, placed));
}

}  // namespace
}  // namespace zw::detail

namespace zw {
namespace {

// The physics system's bodies keep their shapes' boxes through moves of the
// frame, of a member within it, of Bullet's own bodies, and rebuilds.
class KeptBoxes : public testing::PhysicsTest {
protected:
    // The objects exist by now, made by the member initializers below. Children are placed in
    // world space, and the zombie carries a trigger of its own beside the solid head and chest.
    // The sync comes last, so that the bodies take in the finished setup.
    KeptBoxes() {
        zombie.transform().set_rotation(Quaternion::euler(0, 30, 0));
        reach.center = Vector3{0, 0.9f, 0.2f};
        reach.is_trigger = true;
        placed("head", Vector3{3, 1.6f, 2}, &zombie.transform()).add_component<BoxCollider>(Vector3{0.3f, 0.3f, 0.3f});
        placed("chest", Vector3{3, 1.0f, 2}, &zombie.transform()).add_component<BoxCollider>(Vector3{0.6f, 0.7f, 0.4f});
        crate.add_component<Rigidbody>();
        ground();
        physics.sync_transforms();
    }

    // Every body's kept box is Bullet's, and a trigger stands at its frame times its member's place.
    void expect_kept_boxes_right() {
        for (const auto& kind : physics.impl().bodies) {
            for (const auto& body : kind) {
                const btCollisionObject& object = *body->object;
                EXPECT_TRUE(detail::matches_bullet(detail::TriggerFinder::box_of(*body), *object.getCollisionShape(),
                                                   object.getWorldTransform()))
                    << body->frame->game_object().name();
                // A trigger's place follows from its frame and its first member alone, so the
                // product must match to the bit. Bodies of other kinds are checked for their box
                // only.
                if (body->kind != detail::BodyKind::Trigger) continue;
                const btTransform expected = physics.impl().frame_transform(*body) * body->members.front().local;
                EXPECT_TRUE(detail::same_bits(object.getWorldTransform(), expected))
                    << body->frame->game_object().name();
            }
        }
    }

    // These initializers run in the order declared: zombie must exist before reach is added to it,
    // and crate before crate_box.
    GameObject& zombie = placed("zombie", Vector3{3, 0, 2});
    BoxCollider& reach = zombie.add_component<BoxCollider>(Vector3{0.8f, 1.8f, 0.6f});
    GameObject& crate = placed("crate", Vector3{-2, 3, 0});
    BoxCollider& crate_box = crate.add_component<BoxCollider>(Vector3{1, 1, 1});
    SphereCollider& pickup = ball("pickup", Vector3{0, 0.4f, 5}, 0.4f);
    CapsuleCollider& bullet = placed("bullet", Vector3{1, 1, 1}).add_component<CapsuleCollider>();
};

TEST_F(KeptBoxes, HoldThroughMovesOfFramesMembersAndFallingBodies) {
    // The first sync has already seen these two as solid colliders, so here they change kind.
    pickup.is_trigger = true;
    bullet.is_trigger = true;
    physics.sync_transforms();
    expect_kept_boxes_right();
    zombie.transform().set_position_and_rotation(Vector3{-4, 0.5f, 7}, Quaternion::euler(10, -75, 5));
    physics.sync_transforms();
    expect_kept_boxes_right();
    zombie.transform().find_child("head")->set_local_position(Vector3{0.4f, 2.2f, -0.3f});
    physics.sync_transforms();
    expect_kept_boxes_right();
    // Now Bullet moves a body by itself: ten steps drop the crate by about 0.2 m.
    step(10);
    expect_kept_boxes_right();
    // No sync_transforms this time: step() has to notice the changed centre and height and take
    // new boxes.
    reach.center = Vector3{0.5f, 1.2f, 0};
    bullet.height = 3.0f;
    step();
    expect_kept_boxes_right();
}

}  // namespace
}  // namespace zw
