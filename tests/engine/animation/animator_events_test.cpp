/*
 * Pins down when an animator's events and hooks run, in what order, and what happens when a
 * handler interferes. The tests load a small controller from JSON, step the world by chosen frame
 * lengths and compare the recorder's list, often stopping one frame short of an event to show that
 * it does not come early. Most steps are 1/60 s, so 30 frames make half a second of real time;
 * time scale, animator speed and update mode decide how much of it the clip sees.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "engine/animation/animation_test_world.h"
#include "engine/animation/state_timeline.h"

namespace zw::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using AnimatorEvents = AnimationTest;

// A popup: one clip of 1 s that does not loop, with an event half-way.
constexpr const char* popup = R"({
  "layers": [{"name": "Base", "states": [
    {"name": "Popup", "length": 1.0, "events": [{"time": 0.5, "method": "Mark", "string": "half"}]}
  ]}]
})";

TEST_F(AnimatorEvents, FireOnceAtTheirGameTimeUnderHalfTimeScale) {
    animate(popup);
    // A frame now moves the game by 1/120 s: 59 frames give 0.492 s and the 60th reaches the event
    // at 0.5 s, when 1 s of real time has gone by.
    world.clock().set_time_scale(0.5f);
    world.run_frames(59, frame);
    EXPECT_THAT(recorder.calls, IsEmpty()) << "0.49 s of game time";
    world.run_frame(frame);
    ASSERT_THAT(recorder.names(), ElementsAre("half"));
    EXPECT_NEAR(recorder.calls[0].game_time, 0.5, 1e-4);
    EXPECT_NEAR(recorder.calls[0].real_time, 1.0, 1e-4);
    // These add 2.5 s of game time, well past the end of the 1 s clip.
    world.run_frames(300, frame);
    EXPECT_EQ(recorder.calls.size(), 1u) << "a clip that holds does not fire again";
}

TEST_F(AnimatorEvents, NothingMovesOrFiresWhileTheTimeScaleIsZero) {
    Animator& animator = animate(popup);
    world.clock().set_time_scale(0.0f);
    // Ten seconds of real time pass here and none in the game. The event therefore comes 30 frames
    // after the release, at 0.5 s of game time but 10.5 s of real time.
    world.run_frames(600, frame);
    EXPECT_THAT(recorder.calls, IsEmpty());
    EXPECT_EQ(animator.normalized_time(0), 0.0f);

    world.clock().set_time_scale(1.0f);
    world.run_frames(30, frame);
    ASSERT_THAT(recorder.names(), ElementsAre("half"));
    EXPECT_NEAR(recorder.calls[0].game_time, 0.5, 1e-4);
    EXPECT_NEAR(recorder.calls[0].real_time, 10.5, 1e-4);
}

TEST_F(AnimatorEvents, AFrozenAnimatorNeitherEntersStatesNorTakesTransitions) {
    Animator& animator = animate(R"({"parameters": [{"name": "Go", "type": "trigger"}],
      "layers": [{"name": "Base", "states": [
        {"name": "A", "length": 1.0, "hooks": [{"hook": "Entered"}], "events": [{"time": 0.0, "method": "Ping"}],
         "transitions": [{"to": "B", "conditions": [{"parameter": "Go"}]}]},
        {"name": "B", "length": 1.0}]}]})");
    world.clock().set_time_scale(0.0f);
    animator.set_trigger("Go");
    world.run_frames(10, frame);
    EXPECT_THAT(recorder.calls, IsEmpty());
    // The start state is already reported although its hook and time-zero event have not run;
    // those wait for a step in which time moves. The trigger stays set meanwhile.
    EXPECT_TRUE(animator.is_in_state(0, "A"));
    EXPECT_TRUE(animator.get_bool("Go"));

    world.clock().set_time_scale(1.0f);
    // One moving frame does it all in order: enter A with its hook, fire the event at 0, then take
    // the transition the waiting trigger allows.
    world.run_frame(frame);
    EXPECT_THAT(recorder.names(), ElementsAre("Entered 0 A", "ping"));
    EXPECT_TRUE(animator.is_in_state(0, "B"));
}

TEST_F(AnimatorEvents, RealTimeAnimatorsFollowTheRealClockWhileTheGameStandsStill) {
    Animator& animator = animate(popup);
    animator.update_mode = Animator::UpdateMode::UnscaledTime;
    world.clock().set_time_scale(0.0f);
    // 29 frames are 0.483 s of real time, just short of the event; the next one reaches 0.5 s
    // while the game clock is still at 0.
    world.run_frames(29, frame);
    EXPECT_THAT(recorder.calls, IsEmpty());
    world.run_frame(frame);
    ASSERT_THAT(recorder.names(), ElementsAre("half"));
    EXPECT_NEAR(recorder.calls[0].real_time, 0.5, 1e-4);
    EXPECT_EQ(recorder.calls[0].game_time, 0.0);
}

TEST_F(AnimatorEvents, ALoopFiresOncePerPass) {
    animate(R"({"layers": [{"name": "Base", "states": [
        {"name": "Walk", "length": 0.25, "loop": true, "events": [{"time": 0.1, "method": "Ping"}]}
    ]}]})");
    // One second holds four passes of 0.25 s, with the event due at 0.1, 0.35, 0.6 and 0.85 s. The
    // tolerance is a whole frame because rounding may push a crossing into the next step.
    world.run_frames(60, frame);
    ASSERT_EQ(recorder.calls.size(), 4u);
    for (std::size_t pass = 0; pass < 4; ++pass) {
        EXPECT_NEAR(recorder.calls[pass].game_time, 0.1 + 0.25 * static_cast<double>(pass), frame) << pass;
    }
}

struct RunawaySpeed {
    const char* name;
    float speed;
    // 3 asks for one event per frame on average; 0 allows a state that does not move at all.
    std::size_t fewest_calls;  // over three frames
};

// GoogleTest finds this by the argument's namespace and prints the name, not the raw bytes, when a
// case fails.
void PrintTo(const RunawaySpeed& runaway, std::ostream* out) { *out << runaway.name; }

class AnimatorRunawayLoop : public AnimationTest, public ::testing::WithParamInterface<RunawaySpeed> {};

// The game sets speed parameters itself; at a million times over, a short
// loop met its events a million times in one frame, and at 1e30 adding one
// pass to the next no longer moved on, so the frame never ended.
TEST_P(AnimatorRunawayLoop, MeetsAtMostABoundedNumberOfPassesInAFrame) {
    Animator& animator = animate(R"({"parameters": [{"name": "Rate", "type": "float", "default": 1.0}],
      "layers": [{"name": "Base", "states": [
        {"name": "Walk", "length": 0.01, "loop": true, "speed_parameter": "Rate",
         "events": [{"time": 0.005, "method": "Ping"}]}]}]})");
    // At a speed of 1e6 a frame of 1/60 s is about 16,667 s of clip time, or some 1.7 million
    // passes of 0.01 s, so the bound below is really put to use.
    animator.set_float("Rate", GetParam().speed);
    world.run_frames(3, frame);
    EXPECT_LE(recorder.calls.size(), static_cast<std::size_t>(3 * most_passes_per_step));
    EXPECT_GE(recorder.calls.size(), GetParam().fewest_calls) << "a frame still meets the latest pass";
}

INSTANTIATE_TEST_SUITE_P(Speeds, AnimatorRunawayLoop,
                         ::testing::Values(RunawaySpeed{"a_million", 1e6f, 3}, RunawaySpeed{"beyond_counting", 1e30f, 3},
                                           // No finite speed: the state holds still.
                                           RunawaySpeed{"endless", std::numeric_limits<float>::infinity(), 0}),
                         [](const ::testing::TestParamInfo<RunawaySpeed>& tested) { return tested.param.name; });

TEST_F(AnimatorEvents, AnEventAtTimeZeroFiresOnEntryAndOneAtTheEndWhenTheClipEnds) {
    // The event at the end is listed before the one at the start, so the recorded order must come
    // from the times and not from the JSON.
    Animator& animator = animate(R"({"layers": [{"name": "Base", "states": [
        {"name": "Hold", "length": 0.5, "events": [
            {"time": 0.5, "method": "Mark", "string": "end"}, {"time": 0.0, "method": "Mark", "string": "start"}]}
    ]}]})");
    world.run_frame(frame);
    EXPECT_THAT(recorder.names(), ElementsAre("start"));
    world.run_frames(29, frame);
    ASSERT_THAT(recorder.names(), ElementsAre("start", "end"));
    EXPECT_NEAR(recorder.calls[1].game_time, 0.5, 1e-4);
    world.run_frames(120, frame);
    EXPECT_EQ(recorder.calls.size(), 2u);
    // 1 + 29 + 120 frames are 2.5 s, which is 5 lengths of a 0.5 s clip: normalized time is not
    // cut off at 1 when the clip holds.
    EXPECT_NEAR(animator.normalized_time(0), 5.0f, 1e-3f) << "it holds, and its time runs on";
}

TEST_F(AnimatorEvents, ALongFrameFiresEveryEventItPassesInOrder) {
    Animator& animator = animate(R"({"layers": [{"name": "Base", "states": [
        {"name": "Loop", "length": 1.0, "loop": true, "events": [
            {"time": 0.0, "method": "Mark", "string": "start"},
            {"time": 0.5, "method": "Mark", "string": "half"},
            {"time": 1.0, "method": "Mark", "string": "end"}]}
    ]}]})");
    animator.speed = 6.0f;
    world.run_frame(1.0f / 3.0f);  // two whole passes in one step
    // A speed of 6 over 1/3 s gives 2 s, which ends exactly on a loop boundary. There the "end" of
    // one pass comes before the "start" of the next, and so the third pass's "start" is already in
    // the list.
    EXPECT_THAT(recorder.names(), ElementsAre("start", "half", "end", "start", "half", "end", "start"));
}

TEST_F(AnimatorEvents, AnExitTimeInsideAFrameHandsTheRestOfTheFrameToTheNextState) {
    Animator& animator = animate(R"({"layers": [{"name": "Base", "states": [
        {"name": "Open", "length": 0.5, "events": [{"time": 0.5, "method": "Mark", "string": "opened"}],
         "transitions": [{"to": "Idle", "exit_time": 1.0}]},
        {"name": "Idle", "length": 1.0, "events": [{"time": 0.25, "method": "Mark", "string": "idle"}]}
    ]}]})");
    animator.speed = 3.0f;
    world.run_frame(1.0f / 3.0f);  // 1 s: 0.5 s of Open, then 0.5 s of Idle
    // The event at 0.5 s and the exit fall on the same moment; the event still fires before the
    // state is left.
    EXPECT_THAT(recorder.names(), ElementsAre("opened", "idle"));
    EXPECT_TRUE(animator.is_in_state(0, "Idle"));
    // Idle received the 0.5 s that Open left over, which is half of its 1 s length.
    EXPECT_NEAR(animator.normalized_time(0), 0.5f, 1e-4f);
}

TEST_F(AnimatorEvents, ArgumentsReachTheMethods) {
    animate(R"({"layers": [{"name": "Base", "states": [
        {"name": "A", "length": 1.0, "events": [
            {"time": 0.0, "method": "Count", "int": 3},
            {"time": 0.0, "method": "Scale", "float": 0.5},
            {"time": 0.0, "method": "Mark", "string": "text"},
            {"time": 0.0, "method": "Ping"}]}
    ]}]})");
    world.run_frame(frame);
    // All four events share time 0, so they keep the order of the JSON. The zeros come from
    // std::to_string, which writes six decimals.
    EXPECT_THAT(recorder.names(), ElementsAre("count 3", "scale 0.500000", "text", "ping"));
}

TEST_F(AnimatorEvents, EveryComponentOfTheObjectThatHasTheMethodIsCalled) {
    // Two recorders now sit on one object, and a single event must reach both.
    EventRecorder& second = object.add_component<EventRecorder>();
    animate(popup);
    world.run_frames(30, frame);
    EXPECT_THAT(recorder.names(), ElementsAre("half"));
    EXPECT_THAT(second.names(), ElementsAre("half"));
}

TEST_F(AnimatorEvents, HooksRunOnEnteringWithTheirArgumentBeforeTheStartEvents) {
    Animator& animator = animate(R"({"layers": [{"name": "Base", "states": [
        {"name": "Gun3", "length": 1.0, "hooks": [{"hook": "ShowGun", "int": 3}, {"hook": "Entered"}],
         "events": [{"time": 0.0, "method": "Ping"}]},
        {"name": "Gun5", "length": 1.0, "hooks": [{"hook": "ShowGun", "int": 5}]}
    ]}]})");
    world.run_frame(frame);
    // The hooks run in their listed order, and both come before the event at time 0.
    EXPECT_THAT(recorder.names(), ElementsAre("ShowGun 0 Gun3 3", "Entered 0 Gun3", "ping"));
    world.run_frames(10, frame);
    EXPECT_EQ(recorder.calls.size(), 3u) << "a hook runs once per entry";

    recorder.calls.clear();
    animator.play("Gun5");
    // play() only chooses the state; running the hook at once would let entry actions happen
    // outside the pass.
    EXPECT_THAT(recorder.calls, IsEmpty()) << "entry actions wait for the animation pass";
    world.run_frame(frame);
    EXPECT_THAT(recorder.names(), ElementsAre("ShowGun 0 Gun5 5"));
}

// A handler that pulls the animator away from its frame.
enum class Interruption { Reset, ObjectOff, AnimatorOff, NewController, Play };

class AnimatorEventInterruption : public AnimationTest, public ::testing::WithParamInterface<Interruption> {};

constexpr const char* two_events = R"({"layers": [{"name": "Base", "states": [
    {"name": "A", "length": 1.0, "loop": true, "events": [
        {"time": 0.1, "method": "Mark", "string": "first"}, {"time": 0.2, "method": "Mark", "string": "second"}]},
    {"name": "B", "length": 1.0}
]}]})";

TEST_P(AnimatorEventInterruption, DropsTheRestOfTheAnimatorsFrame) {
    Animator& animator = animate(two_events);
    // The same JSON but another object, so if the pass went on with either controller "second"
    // would appear in the list and fail the case.
    const auto other = controller_from(two_events);
    recorder.reaction = [&](EventRecorder&, const std::string& what) {
        // Interferes at the first event only; any later event is merely recorded, and its name is
        // what would give a failure away.
        if (what != "first") return;
        switch (GetParam()) {
            case Interruption::Reset: animator.reset(); break;
            case Interruption::ObjectOff: object.set_active(false); break;
            case Interruption::AnimatorOff: animator.set_enabled(false); break;
            case Interruption::NewController: animator.set_controller(other); break;
            case Interruption::Play: animator.play("B"); break;
        }
    };
    // With the interruption at 0.1 s, the remaining 0.2 s must be dropped: neither the old clip's
    // event at 0.2 s nor anything from a restart may follow in this frame.
    world.run_frame(0.3f);  // passes both events
    EXPECT_THAT(recorder.names(), ElementsAre("first"));
}

INSTANTIATE_TEST_SUITE_P(Handlers, AnimatorEventInterruption,
                         ::testing::Values(Interruption::Reset, Interruption::ObjectOff, Interruption::AnimatorOff,
                                           Interruption::NewController, Interruption::Play));

TEST_F(AnimatorEvents, AfterAResetInAHandlerTheClipStartsOver) {
    Animator& animator = animate(two_events);
    recorder.reaction = [&](EventRecorder&, const std::string& what) {
        // The call is recorded before the reaction runs, so the size is 1 at the first event
        // alone. Without that limit the clip would be reset at each "first" and never get to
        // "second".
        if (what == "first" && recorder.calls.size() == 1) animator.reset();
    };
    world.run_frame(0.3f);
    // That is past the event at 0.1 s and short of the one at 0.2 s; the six frames after it bring
    // the clip to 0.25 s.
    world.run_frames(9, frame);  // 0.15 s into the restarted clip
    EXPECT_THAT(recorder.names(), ElementsAre("first", "first"));
    world.run_frames(6, frame);
    EXPECT_THAT(recorder.names(), ElementsAre("first", "first", "second"));
}

TEST_F(AnimatorEvents, AnObjectSwitchedOffByAHandlerGoesOnFromThatEventWhenSwitchedOn) {
    animate(two_events);
    recorder.reaction = [&](EventRecorder&, const std::string& what) {
        if (what == "first") object.set_active(false);
    };
    // The clip stops at 0.1 s, where the handler ran, and not at the 0.3 s the frame would have
    // reached.
    world.run_frame(0.3f);
    // Frames that pass while the object is off do not move its clip.
    world.run_frames(10, frame);
    recorder.reaction = nullptr;
    object.set_active(true);
    world.run_frames(6, frame);  // 0.1 s on from the first event
    // Six frames lead from 0.1 s to 0.2 s. A clip that started over would have given "first"
    // again, and one that had kept the whole 0.3 s would have missed "second".
    EXPECT_THAT(recorder.names(), ElementsAre("first", "second"));
}

}  // namespace
}  // namespace zw::testing
