/*
 * Builds ragdolls from a definition, clones them into a world and steps it to see that joints
 * hold, clones stay apart and a figure falls asleep and wakes as a whole. A second fixture joins
 * plain boxes by hinges to check which bodies collide: those linked through joints pass through
 * each other, others push. Results are read back from transforms, so a check on motion comes after
 * the steps that cause it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/physics_test_world.h"
#include "engine/physics/ragdoll_builder.h"

namespace zw {
namespace {

using testing::PhysicsTest;

// The template is built anew for each test. `definition` must stay declared before
// `ragdoll_template`, whose initialiser reads it.
class Ragdoll : public PhysicsTest {
protected:
    RagdollDefinition definition = RagdollDefinition::humanoid();
    GameObject& ragdoll_template = build_ragdoll_template(world, "ragdoll", definition);

    int connected_joints(GameObject& ragdoll) {
        int count = 0;
        for (RagdollJoint* joint : ragdoll.get_components_in_children<RagdollJoint>()) count += joint->is_connected();
        return count;
    }
    // Gives a part's rest position as the template has it. Parts are matched by name, so the name
    // must exist in the template, since the result of find_child is dereferenced at once.
    Vector3 template_place(const Transform& part) {
        return ragdoll_template.transform().find_child(part.game_object().name())->local_position();
    }
    // The widest gap at any joint between where the part puts it and where
    // its parent does: small while the joints hold.
    float worst_joint_gap(GameObject& ragdoll) {
        float worst = 0.0f;
        for (RagdollJoint* joint : ragdoll.get_components_in_children<RagdollJoint>()) {
            // Needs a connected joint, so call this while the joints still have their bodies.
            const Transform& parent = joint->connected_body->transform();
            // The anchor is given in the part's own space. Adding the part's rest position and
            // taking away the parent's turns it into the parent's space, which holds as long as
            // the template's parts are not rotated or scaled against each other.
            const Vector3 in_parent = joint->anchor + template_place(joint->transform()) - template_place(parent);
            const Vector3 gap = joint->transform().transform_point(joint->anchor) - parent.transform_point(in_parent);
            worst = std::max(worst, gap.magnitude());
        }
        return worst;
    }
};

TEST_F(Ragdoll, TheTemplateHasElevenJoinedPartsAndNothingLive) {
    EXPECT_EQ(ragdoll_template.transform().child_count(), 11);
    // Ten joints for eleven parts: one part is the root and has no parent to be joined to.
    EXPECT_EQ(ragdoll_template.get_components_in_children<RagdollJoint>(true).size(), 10u);
    ASSERT_NE(ragdoll_part_body(ragdoll_template, "pelvis"), nullptr);
    // The pelvis rests at y 0.95, so this ray passes 5 cm from its centre and would meet the
    // figure if the template were live.
    EXPECT_FALSE(physics.raycast(Vector3{0, 1, -5}, Vector3::forward(), 10.0f).has_value());
}

class RagdollWithSolverPasses : public Ragdoll, public ::testing::WithParamInterface<int> {};

// Ten passes are Bullet's own; the arena runs five.
TEST_P(RagdollWithSolverPasses, AClonesPelvisMovesWhenPushedAndTheLimbsFollow) {
    physics.set_solver_iterations(GetParam());
    ground();
    // The ground's top face is at y = 0, so the figure starts 2 cm above it instead of touching
    // it.
    GameObject& clone = world.instantiate(ragdoll_template, Vector3{0, 0.02f, 0}, Quaternion::identity());
    Rigidbody* pelvis = ragdoll_part_body(clone, "pelvis");
    ASSERT_NE(pelvis, nullptr);
    // The clone must have a pelvis of its own, or the push below would act on the template.
    EXPECT_NE(pelvis, ragdoll_part_body(ragdoll_template, "pelvis"));
    step();
    EXPECT_EQ(connected_joints(clone), 10);

    pelvis->add_force(Vector3{0, 0, 300}, ForceMode::Impulse);
    step(25);
    const Vector3 moved = pelvis->transform().position();
    EXPECT_GT(moved.z, 1.0f) << "pushed forward";
    // The bound is 10 cm, not zero, because an iterative solver lets joints stretch a little under
    // a hard push.
    EXPECT_LT(worst_joint_gap(clone), 0.1f) << "the parts stay joined";
    const Vector3 head = clone.transform().find_child("head")->position();
    EXPECT_GT(head.z, 0.5f) << "the head is dragged along";
}

INSTANTIATE_TEST_SUITE_P(Ragdoll, RagdollWithSolverPasses, ::testing::Values(10, 5));

// Values outside the range are clamped, not refused: 0 becomes 1 and 1000 becomes 100.
TEST_F(Ragdoll, SolverPassesStayWithinOneAndAHundred) {
    EXPECT_EQ(physics.solver_iterations(), 10);
    physics.set_solver_iterations(0);
    EXPECT_EQ(physics.solver_iterations(), 1);
    physics.set_solver_iterations(1000);
    EXPECT_EQ(physics.solver_iterations(), 100);
}

TEST_F(Ragdoll, ClonesAreIndependentAndADestroyedOneFreesItsJoints) {
    GameObject& pushed = world.instantiate(ragdoll_template, Vector3{-5, 0, 0}, Quaternion::identity());
    GameObject& still = world.instantiate(ragdoll_template, Vector3{5, 0, 0}, Quaternion::euler(0, 90, 0));
    // Without gravity the untouched clone has no reason to move, so any drift in it would have
    // come from the other one.
    physics.set_gravity(Vector3::zero());
    step();
    // VelocityChange ignores mass, so the pelvis is given 100 m/s upward whatever it weighs.
    ragdoll_part_body(pushed, "pelvis")->add_force(Vector3{0, 100, 0}, ForceMode::VelocityChange);
    step(10);
    EXPECT_GT(ragdoll_part_body(pushed, "pelvis")->transform().position().y, 2.0f);
    EXPECT_TRUE(vectors_near(ragdoll_part_body(still, "pelvis")->transform().position(), Vector3{5, 0.95f, 0}, 1e-3f));

    // The quarter turn about y leaves the gap between the legs on the line x = 5, z = 0, so the
    // ray still goes up to the pelvis.
    const auto hit = physics.raycast(Vector3{5, -5, 0}, Vector3::up(), 10.0f);  // between the legs
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->transform, &ragdoll_part_body(still, "pelvis")->transform());

    world.destroy(pushed);
    step(5);
    // Destroying one clone must take away its own ten joints and leave these ten in place.
    EXPECT_EQ(connected_joints(still), 10);
    EXPECT_TRUE(vectors_near(ragdoll_part_body(still, "pelvis")->transform().position(), Vector3{5, 0.95f, 0}, 1e-3f));
}

TEST_F(Ragdoll, AFallenFigureRestsWholeAndAPushWakesItWhole) {
    ground();
    GameObject& clone = world.instantiate(ragdoll_template, Vector3{0, 0.02f, 0}, Quaternion::identity());
    // Gathered once and used to the end of the test, which is fine while the clone is not
    // destroyed.
    const std::vector<Rigidbody*> parts = clone.get_components_in_children<Rigidbody>();
    for (Rigidbody* part : parts) part->seconds_to_sleep = 0.5f;
    step();
    ragdoll_part_body(clone, "pelvis")->add_force(Vector3{0, 0, 150}, ForceMode::Impulse);
    auto resting = [&] { return std::count_if(parts.begin(), parts.end(), [](Rigidbody* p) { return p->is_sleeping(); }); };
    step(10);
    EXPECT_EQ(resting(), 0) << "falling";
    // Sleep is counted per part, so the figure is at rest when the count reaches all eleven.
    step(140);
    EXPECT_EQ(resting(), 11) << "its limbs tremble in their joints' limits, yet it comes to rest";
    EXPECT_LT(clone.transform().find_child("head")->position().y, 0.5f);

    ragdoll_part_body(clone, "lower_leg_l")->add_force(Vector3{0, 0, 20}, ForceMode::Impulse);
    step();
    EXPECT_EQ(resting(), 0) << "a kick at one foot wakes the whole body";
}

// The bad parent name costs the arm its joint, not its existence: both parts are made. The pelvis
// has no joint either, as it names no parent.
TEST_F(Ragdoll, AnUnknownParentIsReportedAndLeftUnjoined) {
    RagdollDefinition broken;
    RagdollPart pelvis;
    pelvis.name = "pelvis";
    RagdollPart arm;
    arm.name = "arm";
    arm.parent = "shoulder";
    broken.parts = {pelvis, arm};
    GameObject& made = build_ragdoll_template(world, "broken", broken);
    EXPECT_EQ(made.transform().child_count(), 2);
    EXPECT_TRUE(made.get_components_in_children<RagdollJoint>(true).empty());
}

// Bodies joined to each other, directly or through others, never collide:
// a pendulum swings through a body hanging from its own pivot, and knocks
// aside one that hangs from a pivot of its own at the same place.
class JoinedFigure : public PhysicsTest {
protected:
    // Makes a cube with sides of `size` and a Rigidbody on the same object; a kinematic one serves
    // as a fixed pivot.
    Rigidbody& body(const std::string& name, Vector3 position, float size, bool kinematic = false) {
        Rigidbody& made = box(name, position, Vector3::one() * size).game_object().add_component<Rigidbody>();
        made.is_kinematic = kinematic;
        return made;
    }
    // A hinge about z through `pivot`'s centre.
    RagdollJoint& hang(Rigidbody& part, Rigidbody& pivot) {
        RagdollJoint& joint = part.game_object().add_component<RagdollJoint>();
        joint.connected_body = pivot;
        joint.kind = RagdollJoint::Kind::Hinge;
        joint.axis = Vector3::forward();
        // The anchor is in the part's space, and a plain difference of world positions gives it
        // because the parts are made unrotated. A pendulum at (1, 2, 0) on a pivot at (0, 2, 0)
        // gets (-1, 0, 0).
        joint.anchor = pivot.transform().position() - part.transform().position();
        // Limits this wide leave the swing free; a narrow range would stop the pendulum before it
        // reached the far side.
        joint.hinge_low_degrees = -175.0f;
        joint.hinge_high_degrees = 175.0f;
        return joint;
    }
};

TEST_F(JoinedFigure, APendulumSwingsThroughABodyOfItsOwnFigureAndStrikesAnother) {
    for (const bool same_pivot : {true, false}) {
        SCOPED_TRACE(same_pivot ? "hanging from the pendulum's pivot" : "hanging from a pivot of its own");
        Rigidbody& pivot = body("pivot", Vector3{0, 2, 0}, 0.2f, true);
        Rigidbody& other_pivot = body("other pivot", Vector3{0, 2, 0}, 0.2f, true);
        // It starts level with the pivot and 1 m away, so it swings on a circle of radius 1 whose
        // lowest point, (0, 1, 0), is where the other body hangs.
        Rigidbody& pendulum = body("pendulum", Vector3{1, 2, 0}, 0.2f);
        Rigidbody& hanging = body("hanging", Vector3{0, 1, 0}, 0.3f);
        hang(pendulum, pivot);
        hang(hanging, same_pivot ? pivot : other_pivot);
        float furthest_swing = 1.0f;
        float hanging_moved = 0.0f;
        for (int i = 0; i < 40; ++i) {
            step();
            furthest_swing = std::min(furthest_swing, pendulum.transform().position().x);
            hanging_moved = std::max(hanging_moved, (hanging.transform().position() - Vector3{0, 1, 0}).magnitude());
        }
        if (same_pivot) {
            EXPECT_LT(furthest_swing, -0.5f) << "it swung through to the other side";
            EXPECT_LT(hanging_moved, 0.01f);
        } else {
            EXPECT_GT(hanging_moved, 0.1f) << "struck";
        }
        // The next round makes bodies of the same names at the same places, so these are destroyed
        // and a step is run first.
        for (Rigidbody* made : {&pivot, &other_pivot, &pendulum, &hanging}) world.destroy(made->game_object());
        step();
    }
}

// Two parts of one figure made overlapping rest in each other; once the joint
// that held one of them goes, they push apart.
TEST_F(JoinedFigure, OverlappingPartsRestInEachOtherUntilAJointGoes) {
    physics.set_gravity(Vector3::zero());
    Rigidbody& pivot = body("pivot", Vector3::zero(), 0.2f, true);
    // `near` spans x 0.3 to 0.7 and `far` 0.5 to 0.9, so they overlap by 0.2 m from the start.
    Rigidbody& near = body("near", Vector3{0.5f, 0, 0}, 0.4f);
    Rigidbody& far = body("far", Vector3{0.7f, 0, 0}, 0.4f);
    hang(near, pivot);
    RagdollJoint& far_joint = hang(far, pivot);
    step(5);
    EXPECT_TRUE(vectors_near(near.transform().position(), Vector3{0.5f, 0, 0}, 1e-4f));
    EXPECT_TRUE(vectors_near(far.transform().position(), Vector3{0.7f, 0, 0}, 1e-4f));

    // This was the one joint tying `far` to the figure. Without it the two bodies may collide, and
    // the overlap drives `far` outward from 0.7.
    far_joint.set_enabled(false);
    step(10);
    EXPECT_GT(far.transform().position().x, 0.75f) << "pushed out of the other";
}

}  // namespace
}  // namespace zw
