/*
 * Checks that a pass over several animators survives event handlers that change things under it.
 * Each test puts its change in a recorder's `reaction`, which runs inside the event call, so
 * objects are switched or a controller is replaced while the animation system is still at work.
 * The recorded names then show which animators had their turn in that frame.
 */
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/animation/animation_test_world.h"
#include "engine/scene/game_object.h"

namespace zw::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* marks_at_a_tenth = R"({"layers": [{"name": "Base", "states": [
    {"name": "A", "length": 1.0, "loop": true, "events": [{"time": 0.1, "method": "Mark", "string": "tick"}]}
]}]})";

constexpr const char* marks_on_entry = R"({"layers": [{"name": "Base", "states": [
    {"name": "A", "length": 1.0, "loop": true, "events": [{"time": 0.0, "method": "Mark", "string": "entered"}]}
]}]})";

class AnimationPass : public AnimationTest {
protected:
    struct Animated {
        GameObject& object;
        EventRecorder& recorder;
        Animator& animator;
    };

    // The recorder goes on the same object as the animator, since events and hooks are delivered
    // to the components of that object.
    Animated add_animated(const std::string& name, const char* controller) {
        GameObject& made = world.create_object(name);
        EventRecorder& notes = made.add_component<EventRecorder>();
        Animator& animator = made.add_component<Animator>(controller_from(controller));
        return {made, notes, animator};
    }
};

// The first animator's handler switches the one after it off and a new one
// on, in the middle of the pass.
TEST_F(AnimationPass, AnimatorsSwitchedOffOnTheWayStopAndThoseSwitchedOnWaitForTheNextFrame) {
    Animated first = add_animated("first", marks_at_a_tenth);
    Animated second = add_animated("second", marks_at_a_tenth);
    Animated third = add_animated("third", marks_at_a_tenth);
    Animated late = add_animated("late", marks_on_entry);
    late.object.set_active(false);
    first.recorder.reaction = [&](EventRecorder&, const std::string&) {
        second.object.set_active(false);
        late.object.set_active(true);
    };
    // One step of 0.15 s passes the event at 0.1 s and stays far from the next lap's at 1.1 s, so
    // an animator that runs ticks exactly once.
    world.run_frame(0.15f);
    EXPECT_THAT(first.recorder.names(), ElementsAre("tick"));
    EXPECT_THAT(second.recorder.names(), IsEmpty()) << "switched off before its turn";
    EXPECT_THAT(third.recorder.names(), ElementsAre("tick")) << "the ones after it still run";
    EXPECT_THAT(late.recorder.names(), IsEmpty()) << "joined during the pass";
    // "second" has left the count and "late" has joined it, although "late" has not yet had a
    // turn: first, third and late make 3.
    EXPECT_EQ(system.animator_count(), 3u);

    first.recorder.reaction = nullptr;
    world.run_frame(frame);
    EXPECT_THAT(late.recorder.names(), ElementsAre("entered"));
    second.object.set_active(true);
    // Switching the object on puts its animator back in the count at once, without a frame in
    // between.
    EXPECT_EQ(system.animator_count(), 4u);
}

// The controller the handler replaces is the animator's only hold on it; the
// event that called the handler, its argument included, must outlive the
// handler.
TEST_F(AnimationPass, AControllerReplacedByAHandlerLastsUntilTheHandlerIsDone) {
    Animator& animator = animate(R"({"layers": [{"name": "Base", "states": [
        {"name": "A", "length": 1.0, "events": [{"time": 0.1, "method": "Mark", "string": "a long label, kept on the heap"}]}
    ]}]})");
    // Made before the frame runs, so the handler has a controller ready and can recognise it by
    // pointer.
    const std::shared_ptr<const AnimatorController> other = controller_from(marks_on_entry);
    std::vector<std::string> seen_after_swap;
    recorder.reaction = [&](EventRecorder&, const std::string& what) {
        // The new controller's "entered" event reaches this same reaction. Without this return it
        // would be noted as well, and the list would no longer hold just the label that was read
        // after the swap.
        if (animator.controller() == other) return;
        animator.set_controller(other);
        // `what` is read after the swap on purpose: this is the moment at which an argument that
        // died with its controller would show.
        seen_after_swap.push_back(what);
    };
    world.run_frame(0.2f);
    EXPECT_THAT(seen_after_swap, ElementsAre("a long label, kept on the heap"));
    // The new controller does not use up the rest of the interrupted frame; its entry event comes
    // with this next one, so it is last in the list.
    world.run_frame(frame);
    EXPECT_EQ(recorder.names().back(), "entered");
}

}  // namespace
}  // namespace zw::testing
