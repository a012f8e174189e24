/*
 * Pins down when a component's hooks run, from creation through enabling, starting and frames to
 * switching off and destruction. Most tests put a Probe on an object, drive the World with
 * run_frame and compare the shared journal with the exact sequence of "label:hook" entries they
 * expect. A live object gets create and enable at once, start waits for the next frame, and
 * destruction waits for the end of a frame. Clones write into the same journal as their template,
 * because a copied Probe keeps the journal pointer.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/world.h"
#include "engine/scene/probe.h"

namespace zw {
namespace {

using ::testing::ElementsAre;
using testing::Journal;
using testing::Probe;

constexpr float frame = 1.0f / 60.0f;

class Lifecycle : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the fixture lets go of its journal pointer before
    // the world goes. The Probes' own shared pointers keep the journal alive for any hook that
    // still runs then.
    World world;
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();

    Probe& probe_on(GameObject& object, const std::string& label) {
        return object.add_component<Probe>(journal, label);
    }
};

TEST_F(Lifecycle, NewObjectRunsCreateAndEnableAtOnceAndStartBeforeItsFirstFrame) {
    Probe& probe = probe_on(world.create_object("a"), "a");
    EXPECT_THAT(*journal, ElementsAre("a:create", "a:enable"));
    probe.log_frames = true;
    // The frame lasts exactly one physics step, so "a:physics" is due once, ahead of the frame and
    // late hooks.
    world.run_frame(Clock::physics_step_seconds);
    EXPECT_THAT(*journal, ElementsAre("a:create", "a:enable", "a:start 0", "a:physics",
                                      "a:frame", "a:late"));
}

TEST_F(Lifecycle, CloneOfActiveTemplateStartsAfterTheCallersAssignments) {
    GameObject& templ = world.create_template("zombie");
    probe_on(templ, "t");
    world.create_object("child", &templ.transform()).add_component<Probe>(journal, "c");
    EXPECT_TRUE(journal->empty()) << "a template is never live";

    GameObject& clone = world.instantiate(templ, Vector3{1, 2, 3}, Quaternion::identity());
    EXPECT_THAT(*journal, ElementsAre("t:create", "t:enable", "c:create", "c:enable"));
    // Set between instantiate and the first frame. on_start writes this number, so "t:start 7"
    // shows that start ran after the assignment, while the child's own Probe still reports 0.
    clone.get_component<Probe>()->assigned = 7;
    world.run_frame(frame);
    EXPECT_THAT(*journal, ElementsAre("t:create", "t:enable", "c:create", "c:enable", "t:start 7", "c:start 0"));
    EXPECT_EQ(clone.transform().position().x, 1.0f);
    EXPECT_EQ(clone.transform().child_count(), 1);
}

TEST_F(Lifecycle, CloneOfInactiveTemplateWaitsForItsSwitchOn) {
    GameObject& templ = world.create_template("pooled");
    // The clone takes over this switched-off flag, so not even create runs for it, and a passing
    // frame changes nothing. Once it is switched on, the next frame leaves create, enable and
    // start in the journal.
    templ.set_active(false);
    probe_on(templ, "p");
    GameObject& clone = world.instantiate(templ, Vector3::zero(), Quaternion::identity());
    EXPECT_TRUE(journal->empty());
    world.run_frame(frame);
    EXPECT_TRUE(journal->empty());
    clone.set_active(true);
    world.run_frame(frame);
    EXPECT_THAT(*journal, ElementsAre("p:create", "p:enable", "p:start 0"));
}

TEST_F(Lifecycle, SwitchingOffAndOnRepeatsOnlyTheSwitchHooks) {
    GameObject& object = world.create_object("a");
    probe_on(object, "a");
    world.run_frame(frame);
    object.set_active(false);
    // Repeating the call changes nothing and must not add a second "a:disable". Start is also
    // missing after the switch back on, since it runs once in a component's life.
    object.set_active(false);
    object.set_active(true);
    world.run_frame(frame);
    EXPECT_THAT(*journal, ElementsAre("a:create", "a:enable", "a:start 0", "a:disable", "a:enable"));
}

TEST_F(Lifecycle, ParentSwitchOffReachesChildrenButChildsOwnFlagIsKept) {
    GameObject& parent = world.create_object("parent");
    GameObject& child = world.create_object("child", &parent.transform());
    probe_on(child, "c");
    // With the child's own flag off, switching the parent off and on adds no entries. The journal
    // therefore reads: create and enable from adding the Probe, disable here, enable when the
    // child's flag returns, and disable when the parent goes off last.
    child.set_active(false);
    parent.set_active(false);
    parent.set_active(true);
    EXPECT_FALSE(child.active_in_hierarchy());
    child.set_active(true);
    parent.set_active(false);
    EXPECT_THAT(*journal, ElementsAre("c:create", "c:enable", "c:disable", "c:enable", "c:disable"));
}

// A component answers whether it runs from a copy of its owner's flag; every
// way the owner's flag changes must reach that copy.
TEST_F(Lifecycle, AComponentSeesItsOwnersActivityHoweverItChanges) {
    GameObject& parent = world.create_object("parent");
    GameObject& child = world.create_object("child", &parent.transform());
    Probe& probe = probe_on(child, "c");
    EXPECT_TRUE(probe.is_active_and_enabled());
    parent.set_active(false);
    EXPECT_FALSE(probe.is_active_and_enabled()) << "switched off through its parent";
    Probe& late = probe_on(child, "late");
    EXPECT_FALSE(late.is_active_and_enabled()) << "added under a switched-off parent";
    // As a root the child depends on its own flag alone, which was never cleared, so both Probes
    // run again although the old parent is still off.
    child.transform().set_parent(nullptr);
    EXPECT_TRUE(probe.is_active_and_enabled()) << "taken out from under the parent";
    EXPECT_TRUE(late.is_active_and_enabled());
    probe.set_enabled(false);
    EXPECT_FALSE(probe.is_active_and_enabled());

    GameObject& templ = world.create_template("zombie");
    Probe& in_template = probe_on(world.create_object("part", &templ.transform()), "t");
    EXPECT_FALSE(in_template.is_active_and_enabled()) << "a template is never live";
    GameObject& clone = world.instantiate(templ);
    // The first child of the clone is the copy of "part". Its Probe was copied from one that was
    // not running, so the flag has to be set anew for the live clone.
    Probe& cloned = *clone.transform().child(0)->game_object().get_component<Probe>();
    EXPECT_TRUE(cloned.is_active_and_enabled());
    clone.set_active(false);
    EXPECT_FALSE(cloned.is_active_and_enabled());
}

TEST_F(Lifecycle, ComponentAddedToInactiveObjectWaitsForItsFirstSwitchOn) {
    GameObject& object = world.create_object("a");
    object.set_active(false);
    probe_on(object, "a");
    EXPECT_TRUE(journal->empty());
    object.set_active(true);
    EXPECT_THAT(*journal, ElementsAre("a:create", "a:enable"));
}

TEST_F(Lifecycle, DisabledComponentGetsNoFrameAndNoStartUntilEnabled) {
    GameObject& object = world.create_object("a");
    Probe& probe = probe_on(object, "a");
    probe.log_frames = true;
    // Switched off before its first frame, the Probe still has its start ahead of it. Frame
    // logging is on, so the absence of frame entries shows that the passes skipped it; start then
    // comes in the first frame after it is enabled.
    probe.set_enabled(false);
    world.run_frame(frame);
    EXPECT_THAT(*journal, ElementsAre("a:create", "a:enable", "a:disable"));
    probe.set_enabled(true);
    world.run_frame(Clock::physics_step_seconds);
    EXPECT_THAT(*journal, ElementsAre("a:create", "a:enable", "a:disable", "a:enable", "a:start 0", "a:physics",
                                      "a:frame", "a:late"));
}

TEST_F(Lifecycle, DestructionWaitsForTheEndOfTheFrameAndHandlesGoEmpty) {
    GameObject& object = world.create_object("a");
    GameObject& child = world.create_object("b", &object.transform());
    Probe& probe = probe_on(object, "a");
    probe_on(child, "b");
    // A Ref turns false once its target is destroyed, so it can be tested later where the plain
    // references would dangle.
    Ref<GameObject> handle(object);
    Ref<Probe> probe_handle(probe);
    Ref<GameObject> child_handle(child);
    world.run_frame(frame);
    journal->clear();

    world.destroy(object);
    EXPECT_TRUE(handle) << "still there until the end of the frame";
    world.run_frame(frame);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(probe_handle);
    EXPECT_FALSE(child_handle);
    // The child goes with its parent. All disable hooks run before the first destroy hook, with
    // the parent ahead of the child in both rounds.
    EXPECT_THAT(*journal, ElementsAre("a:disable", "b:disable", "a:destroy", "b:destroy"));
    EXPECT_TRUE(world.objects().empty());
}

TEST_F(Lifecycle, DestroyDuringAFrameLetsTheRestOfTheFrameRun) {
    struct Killer : Cloneable<Killer> {
        Ref<GameObject> victim;
        void on_frame() override {
            // The Ref is tested first because it goes empty once the victim is destroyed, and
            // dereferencing it then would be invalid.
            if (victim) world().destroy(*victim);
        }
    };
    GameObject& victim = world.create_object("victim");
    probe_on(victim, "v").log_frames = true;
    world.create_object("killer").add_component<Killer>().victim = victim;
    world.run_frame(frame);
    EXPECT_EQ(journal->back(), "v:destroy");
    // The victim is condemned in the frame pass, yet it still gets the late pass of that frame;
    // its destroy hook comes last of all.
    EXPECT_NE(std::find(journal->begin(), journal->end(), "v:late"), journal->end());
}

TEST_F(Lifecycle, DelayedDestructionCountsGameTime) {
    GameObject& object = world.create_object("a");
    Ref<GameObject> handle(object);
    world.destroy(object, 0.5f);
    world.clock().set_time_scale(0.0f);
    // These 60 frames add no game time, so the full 0.5 s is still owed when the scale returns to
    // 1. After 29 more frames the object lives, and after 31 it is gone.
    world.run_frames(60);
    EXPECT_TRUE(handle) << "frozen while the time scale is 0";
    world.clock().set_time_scale(1.0f);
    world.run_frames(29);
    EXPECT_TRUE(handle);
    world.run_frames(2);
    EXPECT_FALSE(handle);
}

// Due exactly at a frame's game time, whether the sum of frame times is
// exact or carries rounding: the object goes at the end of that frame.
TEST_F(Lifecycle, DelayedDestructionDueAtAFramesTimeHappensInThatFrame) {
    struct Case {
        float frame;
        float delay;
        int frames;
    };
    // The cases share one world, so each delay counts from the game time already reached, not from
    // zero. Frames of 0.25 s add up exactly, while 0.1 s has no exact binary form and its sum may
    // miss 0.3 by a rounding error. In the second case the object must outlive 29 frames of 1/60 s
    // and go in the 30th.
    for (const Case& c : {Case{0.25f, 0.5f, 2}, Case{frame, 0.5f, 30}, Case{0.02f, 4.0f, 200}, Case{0.1f, 0.3f, 3}}) {
        SCOPED_TRACE(::testing::Message() << c.delay << " s in frames of " << c.frame << " s");
        GameObject& object = world.create_object("a");
        Ref<GameObject> handle(object);
        world.destroy(object, c.delay);
        world.run_frames(c.frames - 1, c.frame);
        EXPECT_TRUE(handle) << "one frame early";
        world.run_frame(c.frame);
        EXPECT_FALSE(handle);
        // A failed expectation does not stop the loop, so a leftover object is removed before the
        // next case.
        if (handle) world.destroy(*handle);
        world.run_frame(c.frame);
    }
}

TEST_F(Lifecycle, CloneLinksIntoItsOwnHierarchyPointAtTheClone) {
    struct Linker : Cloneable<Linker> {
        Ref<GameObject> own_part;
        Ref<GameObject> outside;
        // Offers each link to the map, which redirects one that points into the template to the
        // clone's matching object and leaves a link to anything else as it was.
        void remap_clone_links(const CloneMap& map) override {
            map(own_part);
            map(outside);
        }
    };
    GameObject& outside = world.create_object("player");
    GameObject& templ = world.create_template("zombie");
    GameObject& head = world.create_object("head", &templ.transform());
    Linker& linker = templ.add_component<Linker>();
    linker.own_part = head;
    linker.outside = outside;

    GameObject& clone = world.instantiate(templ, Vector3::zero(), Quaternion::identity());
    Linker* copy = clone.get_component<Linker>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->own_part.get(), &clone.transform().child(0)->game_object());
    EXPECT_EQ(copy->outside.get(), &outside);
}

// Three objects carry the tag and a Probe, but only one is live, so each lookup must yield that
// one. These Probes have no journal, and note() then writes nothing.
TEST_F(Lifecycle, LookupsSkipTemplatesAndInactiveObjects) {
    GameObject& templ = world.create_template("t");
    templ.set_tag("Enemy");
    templ.add_component<Probe>();
    GameObject& asleep = world.create_object("asleep");
    asleep.set_tag("Enemy");
    asleep.add_component<Probe>();
    asleep.set_active(false);
    GameObject& awake = world.create_object("awake");
    awake.set_tag("Enemy");
    awake.add_component<Probe>();

    EXPECT_EQ(world.find_with_tag("Enemy"), &awake);
    EXPECT_EQ(world.find_objects_with_tag("Enemy").size(), 1u);
    EXPECT_EQ(world.find_object_of_type<Probe>(), awake.get_component<Probe>());
    EXPECT_EQ(world.find_objects_of_type<Probe>().size(), 1u);
    EXPECT_EQ(world.find_with_tag("Player"), nullptr);
}

TEST_F(Lifecycle, FocusReachesLiveComponents) {
    probe_on(world.create_object("a"), "a");
    world.run_frame(frame);
    world.set_application_focus(false);
    EXPECT_EQ(journal->back(), "a:blur");
}

TEST_F(Lifecycle, QuittingGivesLiveComponentsTheirFocusLostStep) {
    probe_on(world.create_object("a"), "a");
    GameObject& asleep = world.create_object("asleep");
    probe_on(asleep, "asleep");
    world.run_frame(frame);
    asleep.set_active(false);
    // Drops the "asleep:disable" entry, so that only what quitting causes is compared.
    journal->clear();
    world.quit_application();
    EXPECT_EQ(*journal, std::vector<std::string>{"a:blur"});
}

TEST_F(Lifecycle, PostedTasksRunAtTheStartOfTheNextFrame) {
    int runs = 0;
    // The task is queued, not called, and leaves the queue once run, so the second frame does not
    // raise the count again. It captures runs by reference, which must still exist when the frame
    // runs.
    world.post([&] { ++runs; });
    EXPECT_EQ(runs, 0);
    world.run_frame(frame);
    EXPECT_EQ(runs, 1);
    world.run_frame(frame);
    EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace zw
