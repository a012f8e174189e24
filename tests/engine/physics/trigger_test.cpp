/*
 * Checks what trigger zones report by comparing a journal of enter and leave lines, order
 * included. The base fixture places a box zone with a probe; tests move, switch off, destroy or
 * relayer the other object, step the world and read the shared journal. A line names the object
 * that hears first and the one it met second, so an object without a probe shows up only as the
 * second name. Moves, layer changes and field changes are checked after a step, while switching
 * something off must report before the next one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/physics/physics_test_world.h"

namespace zw {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::PhysicsTest;
using testing::TriggerJournal;
using testing::TriggerProbe;

// A trigger zone at the origin and a walker that game code moves through it.
class Trigger : public PhysicsTest {
protected:
    std::shared_ptr<TriggerJournal> journal = std::make_shared<TriggerJournal>();
    // Has to stay below journal: members are initialised in declaration order, and make_zone hands
    // journal to the probe it creates.
    BoxCollider& zone = make_zone();
    GameObject& walker = placed("walker", Vector3{-5, 0, 0});
    // The zone's faces lie at x = -1 and x = 1, so with a radius of 0.5 the two touch while the
    // walker is less than 1.5 from the origin. The start at -5 is well clear.
    SphereCollider& walker_ball = walker.add_component<SphereCollider>(0.5f);

    // Puts the probe on the zone's object, so the zone's side is heard in every test. A test that
    // also wants the walker's side adds a second probe on the same journal.
    BoxCollider& make_zone() {
        BoxCollider& made = box("zone", Vector3::zero(), Vector3{2, 2, 2});
        made.is_trigger = true;
        made.game_object().add_component<TriggerProbe>(journal);
        return made;
    }
    void walk_to(float x) {
        walker.transform().set_position(Vector3{x, 0, 0});
        step();
    }
};

TEST_F(Trigger, EnterAndLeaveReachBothObjectsOnce) {
    walker.add_component<TriggerProbe>(journal);
    step();
    EXPECT_THAT(*journal, IsEmpty());
    // The gap to the face at -1 is 0.2, less than the radius: the ball's surface decides, not its
    // centre.
    walk_to(-1.2f);
    EXPECT_THAT(*journal, ElementsAre("zone enter walker", "walker enter zone"));
    walk_to(0.0f);
    walk_to(1.2f);
    EXPECT_EQ(journal->size(), 2u) << "staying inside reports nothing";
    // The gap to the face at 1 is now 0.6, more than the radius of 0.5. At 1.2 it was 0.2, so that
    // position still counted as inside.
    walk_to(1.6f);
    EXPECT_THAT(*journal, ElementsAre("zone enter walker", "walker enter zone", "zone leave walker",
                                      "walker leave zone"));
}

TEST_F(Trigger, AWalkerSwitchedOffInsideLeavesAtOnceAndEntersAgainWhenBack) {
    walk_to(0.0f);
    journal->clear();
    // No step runs before the check, so the leave has to come out of set_active itself. The three
    // steps after it must not report it a second time.
    walker.set_active(false);
    EXPECT_THAT(*journal, ElementsAre("zone leave walker"));
    step(3);
    walker.set_active(true);
    step();
    EXPECT_THAT(*journal, ElementsAre("zone leave walker", "zone enter walker"));
}

TEST_F(Trigger, AWalkerDestroyedInsideLeavesAndItsOwnComponentsHearIt) {
    walker.add_component<TriggerProbe>(journal);
    walk_to(0.0f);
    journal->clear();
    // The walker's own probe must still write its line, so its components have to live until the
    // leave has been reported.
    world.destroy(walker);
    step();
    EXPECT_THAT(*journal, ElementsAre("zone leave walker", "walker leave zone"));
    step(2);
    EXPECT_EQ(journal->size(), 2u);
}

TEST_F(Trigger, TheZoneSwitchedOffLeavesToo) {
    walker.add_component<TriggerProbe>(journal);
    walk_to(0.0f);
    journal->clear();
    // Disabling one collider, with both objects still active, has to report at once as well;
    // enabling it again is only noticed by a step.
    zone.set_enabled(false);
    EXPECT_THAT(*journal, ElementsAre("zone leave walker", "walker leave zone"));
    zone.set_enabled(true);
    step();
    EXPECT_THAT(*journal, ElementsAre("zone leave walker", "walker leave zone", "zone enter walker",
                                      "walker enter zone"));
}

TEST_F(Trigger, IgnoredLayersDoNotTrigger) {
    walker.set_layer(9);
    zone.game_object().set_layer(12);
    physics.ignore_layer_collision(9, 12);
    walk_to(0.0f);
    EXPECT_THAT(*journal, IsEmpty());
    // Passing false allows the pair again. The walker does not move afterwards, so the step has to
    // find an overlap that was there all along.
    physics.ignore_layer_collision(9, 12, false);
    step();
    EXPECT_THAT(*journal, ElementsAre("zone enter walker"));
}

TEST_F(Trigger, TwoTriggersMeetAndAPartOfTheSameObjectNeverCounts) {
    walker_ball.is_trigger = true;
    // This solid ball overlaps the zone's box on the same object, and a meeting between them would
    // add a line naming the zone twice. The walker at 0.5 reaches both: its radius of 0.5 plus 0.3
    // exceeds the distance to the ball's centre.
    zone.game_object().add_component<SphereCollider>(0.3f);
    walk_to(0.5f);
    EXPECT_THAT(*journal, ElementsAre("zone enter walker", "zone enter walker"))
        << "the zone's object holds two colliders, each met by the walker, but not each other";
}

TEST_F(Trigger, ATriggerOnAFallingBodyFindsTheGroundAndAHitBox) {
    ground();
    GameObject& zombie = placed("zombie", Vector3{10, 0, 0});
    box("hit box", Vector3{10, 1, 0}, Vector3{0.5f, 0.5f, 0.5f}, &zombie.transform());
    GameObject& rock = placed("rock", Vector3{10, 3, 0});
    rock.add_component<Rigidbody>();
    // The trigger is the rock's only collider, so nothing solid holds the body up and it can pass
    // through the hit box and reach the ground.
    rock.add_component<SphereCollider>(0.2f).is_trigger = true;
    rock.add_component<TriggerProbe>(journal);
    step(3);
    zombie.transform().set_position(Vector3{10, 0.1f, 0});  // a moving zombie: its boxes are query-only
    step(60);
    // The fixture's zone writes to the same journal, so its lines are dropped before the rock's
    // are read by index.
    std::erase_if(*journal, [](const std::string& line) { return !line.starts_with("rock"); });
    ASSERT_GE(journal->size(), 3u);
    EXPECT_EQ((*journal)[0], "rock enter hit box");
    EXPECT_EQ((*journal)[1], "rock leave hit box");
    EXPECT_EQ((*journal)[2], "rock enter ground") << "a body with only a trigger falls through";
}

// A zombie-like root with three stacked hit boxes, walked over the zone.
class TriggerOnHitBoxes : public Trigger {
protected:
    // The boxes' positions are given in world space, at the zombie's x of -10. In height the legs
    // span 0 to 0.8, the body 0.75 to 1.45 and the head 1.55 to 1.85.
    GameObject& zombie = placed("zombie", Vector3{-10, 0, 0});
    BoxCollider& head = box("head", Vector3{-10, 1.7f, 0}, Vector3{0.3f, 0.3f, 0.3f}, &zombie.transform());
    BoxCollider& body = box("body", Vector3{-10, 1.1f, 0}, Vector3{0.5f, 0.7f, 0.3f}, &zombie.transform());
    BoxCollider& legs = box("legs", Vector3{-10, 0.4f, 0}, Vector3{0.4f, 0.8f, 0.3f}, &zombie.transform());

    // Makes the zone a slab 0.2 high, thin enough to lie within one box: at 0.4 it spans 0.3 to
    // 0.5, legs only, and at 1.1 it spans 1.0 to 1.2, body only. It does not step, so the caller
    // must.
    void place_zone_at_height(float y) {
        zone.transform().set_position(Vector3{0, y, 0});
        zone.size = Vector3{1, 0.2f, 1};
    }
    void move_zombie_to(float x) {
        zombie.transform().set_position(Vector3{x, 0, 0});
        step();
    }
};

TEST_F(TriggerOnHitBoxes, AZoneMeetsOnlyTheHitBoxItTouchesWhicheverWentBefore) {
    place_zone_at_height(0.4f);
    move_zombie_to(0.0f);
    EXPECT_THAT(*journal, ElementsAre("zone enter legs"));
    // Walking away reports a leave, which the clear below removes so that the next check starts
    // from nothing.
    move_zombie_to(-10.0f);
    journal->clear();
    // Taking out an earlier part renumbers the compound's children.
    head.set_enabled(false);
    move_zombie_to(0.0f);
    EXPECT_THAT(*journal, ElementsAre("zone enter legs"));
    // Here the zone moves and the zombie stands still. Both changes fall in one step, and the
    // leave is expected before the enter.
    place_zone_at_height(1.1f);
    step();
    EXPECT_THAT(*journal, ElementsAre("zone enter legs", "zone leave legs", "zone enter body"));
}

TEST_F(TriggerOnHitBoxes, ATriggerAndASolidPartOfOneRigidBodyMeetOnlyWhileTheBodyIsThere) {
    // As a child of the zombie the zone travels with it, and the local height of 0.4 keeps it
    // inside the legs throughout. Only the coming and going of the body can change what is
    // reported.
    zone.transform().set_parent(&zombie.transform(), false);
    zone.transform().set_local_position(Vector3{0, 0.4f, 0});
    zone.size = Vector3{1, 0.2f, 1};
    Rigidbody& rigid = zombie.add_component<Rigidbody>();
    rigid.is_kinematic = true;
    step(2);
    EXPECT_THAT(*journal, IsEmpty()) << "the zone rides on the body the legs belong to";
    world.destroy(rigid);
    step(2);
    EXPECT_THAT(*journal, ElementsAre("zone enter legs")) << "without the body they are two objects apart";
    // Giving the body back ends a meeting already reported, so a leave is due although nothing
    // moved.
    zombie.add_component<Rigidbody>().is_kinematic = true;
    step(2);
    EXPECT_THAT(*journal, ElementsAre("zone enter legs", "zone leave legs"));
}

// Steps read layers only after some object changed one; a change after many
// quiet steps, on an object or on a clone made since, is still heard.
TEST_F(Trigger, ALayerChangedAfterQuietStepsTakesEffectAtTheNextStep) {
    physics.ignore_layer_collision(9, 12);
    zone.game_object().set_layer(12);
    walk_to(0.0f);
    step(3);
    EXPECT_THAT(*journal, ElementsAre("zone enter walker"));
    walker.set_layer(9);
    step();
    EXPECT_THAT(*journal, ElementsAre("zone enter walker", "zone leave walker"));
    // The copy stands in the zone from the start, so a layer lost in cloning would show as an
    // extra enter.
    GameObject& copy = world.instantiate(walker, Vector3{0, 0, 0}, Quaternion::identity());
    step(3);
    EXPECT_EQ(journal->size(), 2u) << "the copy keeps the ignored layer";
    // Both objects now meet the zone in the same step. The copy is reported under the walker's
    // name, hence two equal lines.
    copy.set_layer(0);
    walker.set_layer(0);
    step();
    EXPECT_THAT(*journal, ElementsAre("zone enter walker", "zone leave walker", "zone enter walker",
                                      "zone enter walker"));
}

// Parts of one body on different layers: swapping their layers leaves the
// body's own layers as they were, and the zone still meets only the part on
// a layer it may meet.
TEST_F(Trigger, PartsOfOneBodySwappingLayersSwapWhichOneTheZoneMeets) {
    physics.ignore_layer_collision(9, 12);
    zone.game_object().set_layer(12);
    GameObject& pair = placed("pair", Vector3::zero());
    GameObject& left = world.create_object("left", &pair.transform());
    left.transform().set_local_position(Vector3{-0.5f, 0, 0});
    left.add_component<SphereCollider>(0.3f);
    GameObject& right = world.create_object("right", &pair.transform());
    right.transform().set_local_position(Vector3{0.5f, 0, 0});
    right.add_component<SphereCollider>(0.3f);
    // Both balls lie inside the zone, at -0.5 and 0.5 with radius 0.3, so layers alone decide
    // which is met.
    right.set_layer(9);
    step();
    EXPECT_THAT(*journal, ElementsAre("zone enter left"));
    left.set_layer(9);
    right.set_layer(0);
    step();
    EXPECT_THAT(*journal, ElementsAre("zone enter left", "zone leave left", "zone enter right"));
}

// Steps read the colliders' fields only after some field was assigned; one
// assigned after many quiet steps still counts at the next.
TEST_F(Trigger, AFieldAssignedAfterQuietStepsTakesEffectAtTheNextStep) {
    walk_to(1.2f);
    step(5);
    EXPECT_THAT(*journal, ElementsAre("zone enter walker"));
    // Shrinking the zone moves its face from 1 to 0.5. The walker at 1.2 is then 0.7 away, beyond
    // its radius of 0.5.
    zone.size = Vector3{1, 1, 1};
    step();
    EXPECT_THAT(*journal, ElementsAre("zone enter walker", "zone leave walker"));
    step(5);
    // A radius of 1.0 spans the 0.7 gap again, so the enter comes from the ball's field this time.
    walker_ball.radius = 1.0f;
    step();
    EXPECT_THAT(*journal, ElementsAre("zone enter walker", "zone leave walker", "zone enter walker"));
    step(5);
    zone.is_trigger = false;
    step();
    EXPECT_THAT(*journal, ElementsAre("zone enter walker", "zone leave walker", "zone enter walker",
                                      "zone leave walker"))
        << "no longer a trigger";
}

TEST_F(Trigger, AZoneAndAWalkerStandingStillMeetOnceTheirLayersAreAllowedAgain) {
    walker.set_layer(9);
    // Ignores a layer against itself, a pair whose two numbers are the same.
    physics.ignore_layer_collision(9, 9);
    zone.game_object().set_layer(9);
    walk_to(0.0f);
    step(3);
    EXPECT_THAT(*journal, IsEmpty());
    physics.ignore_layer_collision(9, 9, false);
    step();
    EXPECT_THAT(*journal, ElementsAre("zone enter walker"));
    physics.ignore_layer_collision(9, 9);
    step();
    EXPECT_THAT(*journal, ElementsAre("zone enter walker", "zone leave walker"));
}

}  // namespace
}  // namespace zw
