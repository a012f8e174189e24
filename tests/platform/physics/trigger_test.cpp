/*
 * Moves objects through trigger zones and compares the enter and leave reports with the expected
 * ones, in order. Each TriggerProbe writes lines such as "zone enter walker" to a journal shared
 * by the whole test: the probe's object, the event, then the other object. Movement is noticed by
 * the next physics step, while switching an object or collider off reports the leaving at once.
 * Tests clear the journal after their setup when only later reports matter.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/physics/physics_test_world.h"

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
    // Members are initialised in the order they are declared. The journal has to come before zone,
    // because make_zone hands it to the probe.
    std::shared_ptr<TriggerJournal> journal = std::make_shared<TriggerJournal>();
    BoxCollider& zone = make_zone();
    GameObject& walker = placed("walker", Vector3{-5, 0, 0});
    SphereCollider& walker_ball = walker.add_component<SphereCollider>(0.5f);

    BoxCollider& make_zone() {
        BoxCollider& made = box("zone", Vector3::zero(), Vector3{2, 2, 2});
        made.is_trigger = true;
        made.game_object().add_component<TriggerProbe>(journal);
        return made;
    }
    // Sets the position directly and then steps, so the overlap is judged at the new place.
    void walk_to(float x) {
        walker.transform().set_position(Vector3{x, 0, 0});
        step();
    }
};

TEST_F(Trigger, EnterAndLeaveReachBothObjectsOnce) {
    // The walker has no probe by default. Tests that add one expect lines from both sides; the
    // others see only the zone's.
    walker.add_component<TriggerProbe>(journal);
    step();
    EXPECT_THAT(*journal, IsEmpty());
    // The zone reaches from -1 to 1 and the ball has radius 0.5. At -1.2 the ball ends at -0.7 and
    // overlaps, at 1.2 it starts at 0.7 and is still inside, and at 1.6 it starts at 1.1 and has
    // left.
    walk_to(-1.2f);
    EXPECT_THAT(*journal, ElementsAre("zone enter walker", "walker enter zone"));
    walk_to(0.0f);
    walk_to(1.2f);
    EXPECT_EQ(journal->size(), 2u) << "staying inside reports nothing";
    walk_to(1.6f);
    EXPECT_THAT(*journal, ElementsAre("zone enter walker", "walker enter zone", "zone leave walker",
                                      "walker leave zone"));
}

TEST_F(Trigger, AWalkerSwitchedOffInsideLeavesAtOnceAndEntersAgainWhenBack) {
    walk_to(0.0f);
    journal->clear();
    walker.set_active(false);
    // Checked before any step: the leave report must come from switching off itself.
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
    // Only the collider is disabled, not its object, and the probes on both sides still hear of
    // it.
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
    // Passing false lifts the rule again. The walker has not moved, yet the next step reports it
    // as entering.
    physics.ignore_layer_collision(9, 12, false);
    step();
    EXPECT_THAT(*journal, ElementsAre("zone enter walker"));
}

TEST_F(Trigger, TwoTriggersMeetAndAPartOfTheSameObjectNeverCounts) {
    walker_ball.is_trigger = true;
    // This solid ball overlaps the trigger box on the same object, a pair that would be reported
    // if parts of one object counted.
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
    rock.add_component<SphereCollider>(0.2f).is_trigger = true;
    rock.add_component<TriggerProbe>(journal);
    step(3);
    zombie.transform().set_position(Vector3{10, 0.1f, 0});  // a moving zombie: its boxes are query-only
    step(60);
    // The zone's probe writes to the same journal, so only the rock's lines are kept before their
    // order is checked.
    std::erase_if(*journal, [](const std::string& line) { return !line.starts_with("rock"); });
    // An assertion rather than an expectation, because the lines below index the first three
    // entries.
    ASSERT_GE(journal->size(), 3u);
    EXPECT_EQ((*journal)[0], "rock enter hit box");
    EXPECT_EQ((*journal)[1], "rock leave hit box");
    EXPECT_EQ((*journal)[2], "rock enter ground") << "a body with only a trigger falls through";
}

}  // namespace
}  // namespace zw
