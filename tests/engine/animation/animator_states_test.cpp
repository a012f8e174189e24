/*
 * Drives an Animator through small JSON controllers and checks which state it stands in, what its
 * parameters and weights read, and which events and hooks fired. The usual path is to build the
 * animator with animate(), set parameters or call play(), step the world by whole frames and read
 * the state back, while recorder keeps the event and hook calls in order. A frame lasts 1/60 s, so
 * frame counts follow from clip lengths and one frame more or less can change a result. Conditions
 * are covered by a table that runs through one parameterized test; the other tests stand alone,
 * some of them sharing a controller.
 */
#include <functional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/animation/animation_test_world.h"
#include "engine/animation/animator_names.h"

namespace zw::testing {
namespace {

using ::testing::ElementsAre;

using AnimatorStates = AnimationTest;

// One condition of each parameter type and comparison: the parameter, the
// condition written on Idle -> Moved, and a value that keeps Idle and one that
// moves on.
struct ConditionCase {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters and digits.
    const char* name;
    // A JSON object pasted into the parameters array of the controller.
    const char* parameter;
    const char* condition;
    // Runs before the first stepped frames and must leave the condition false; move then runs on
    // the same animator, so it starts from what stay has set.
    std::function<void(Animator&)> stay;
    std::function<void(Animator&)> move;
};

std::string condition_controller(const ConditionCase& c) {
    // Idle comes first and no entry is named, so the layer starts there. Moved has no transitions,
    // so once reached it stays and can be checked after the frame.
    return std::string(R"({"parameters": [)") + c.parameter + R"(], "layers": [{"name": "Base", "states": [
        {"name": "Idle", "length": 1.0, "loop": true, "transitions": [{"to": "Moved", "conditions": [)" +
           c.condition + R"(]}]},
        {"name": "Moved", "length": 1.0, "loop": true}]}]})";
}

// WithParamInterface adds the parameter to a fixture that is already a test class; TestWithParam
// would bring in a second Test base.
class AnimatorConditions : public AnimationTest, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(AnimatorConditions, HoldOnlyForTheValuesTheyName) {
    Animator& animator = animate(condition_controller(GetParam()));
    GetParam().stay(animator);
    // Several frames, so that a condition which wrongly holds has more than one chance to fire.
    world.run_frames(3, frame);
    EXPECT_TRUE(animator.is_in_state(0, "Idle"));
    GetParam().move(animator);
    // One frame must be enough: a condition is tested, and its transition taken, in the first
    // frame after the parameter changes.
    world.run_frame(frame);
    EXPECT_TRUE(animator.is_in_state(0, "Moved"));
}

// Where a comparison has a boundary, the staying value sits right on it: 0.5 satisfies neither
// greater 0.5 nor less 0.5, and 2 does not satisfy greater 2. This tells strict comparisons from
// inclusive ones. The last row sets its parameter through animator_name_id() instead of a string
// and must behave like the BoolIsTrue row. The lambda at the end names each test after its row.
INSTANTIATE_TEST_SUITE_P(
    EachTypeAndComparison, AnimatorConditions,
    ::testing::Values(
        ConditionCase{"FloatGreater", R"({"name": "Speed", "type": "float"})",
                      R"({"parameter": "Speed", "greater": 0.5})", [](Animator& a) { a.set_float("Speed", 0.5f); },
                      [](Animator& a) { a.set_float("Speed", 0.51f); }},
        ConditionCase{"FloatLess", R"({"name": "Speed", "type": "float", "default": 1.0})",
                      R"({"parameter": "Speed", "less": 0.5})", [](Animator& a) { a.set_float("Speed", 0.5f); },
                      [](Animator& a) { a.set_float("Speed", -3.0f); }},
        ConditionCase{"IntGreater", R"({"name": "Level", "type": "int"})", R"({"parameter": "Level", "greater": 2})",
                      [](Animator& a) { a.set_integer("Level", 2); }, [](Animator& a) { a.set_integer("Level", 3); }},
        ConditionCase{"IntLess", R"({"name": "Level", "type": "int", "default": 5})",
                      R"({"parameter": "Level", "less": 0})", [](Animator& a) { a.set_integer("Level", 0); },
                      [](Animator& a) { a.set_integer("Level", -1); }},
        ConditionCase{"IntEquals", R"({"name": "Change", "type": "int"})", R"({"parameter": "Change", "equals": 1})",
                      [](Animator& a) { a.set_integer("Change", 2); },
                      [](Animator& a) { a.set_integer("Change", 1); }},
        ConditionCase{"IntNotEqual", R"({"name": "Shoot", "type": "int", "default": -1})",
                      R"({"parameter": "Shoot", "not_equal": -1})", [](Animator& a) { a.set_integer("Shoot", -1); },
                      [](Animator& a) { a.set_integer("Shoot", 1); }},
        ConditionCase{"BoolIsTrue", R"({"name": "Walk", "type": "bool"})", R"({"parameter": "Walk", "is": true})",
                      [](Animator& a) { a.set_bool("Walk", false); }, [](Animator& a) { a.set_bool("Walk", true); }},
        ConditionCase{"BoolIsFalse", R"({"name": "Walk", "type": "bool", "default": true})",
                      R"({"parameter": "Walk", "is": false})", [](Animator& a) { a.set_bool("Walk", true); },
                      [](Animator& a) { a.set_bool("Walk", false); }},
        ConditionCase{"Trigger", R"({"name": "Attack1", "type": "trigger"})", R"({"parameter": "Attack1"})",
                      [](Animator& a) { a.reset_trigger("Attack1"); }, [](Animator& a) { a.set_trigger("Attack1"); }},
        ConditionCase{"ByNameId", R"({"name": "Walk", "type": "bool"})", R"({"parameter": "Walk", "is": true})",
                      [](Animator& a) { a.set_bool(animator_name_id("Walk"), false); },
                      [](Animator& a) { a.set_bool(animator_name_id("Walk"), true); }}),
    [](const ::testing::TestParamInfo<ConditionCase>& row) { return std::string(row.param.name); });

TEST_F(AnimatorStates, ParametersStartAtTheirDefaultsAndIgnoreUnknownNamesAndOtherTypes) {
    Animator& animator = animate(R"({"parameters": [
        {"name": "Speed", "type": "float", "default": 0.25}, {"name": "Change", "type": "int", "default": 7},
        {"name": "Walk", "type": "bool", "default": true}, {"name": "Hit", "type": "trigger"}],
      "layers": [{"name": "Base", "states": [{"name": "A", "length": 1}]}]})");
    EXPECT_EQ(animator.get_float("Speed"), 0.25f);
    EXPECT_EQ(animator.get_integer("Change"), 7);
    EXPECT_TRUE(animator.get_bool("Walk"));
    // A trigger is read through get_bool(), which tells whether it is set and not yet used up.
    EXPECT_FALSE(animator.get_bool("Hit"));

    animator.set_float("Nowhere", 3.0f);
    animator.set_integer("Speed", 3);  // a float, not an int
    animator.set_trigger("Walk");      // a bool, not a trigger
    EXPECT_EQ(animator.get_float("Speed"), 0.25f);
    // Reading with the wrong type gives 0, not the 3 that was just offered; the check above shows
    // that the float itself kept 0.25.
    EXPECT_EQ(animator.get_integer("Speed"), 0);
    EXPECT_EQ(animator.get_float("Nowhere"), 0.0f);
    animator.set_trigger("Hit");
    EXPECT_TRUE(animator.get_bool("Hit"));
}

// An exit time counts in clip lengths and an event time in seconds: exit_time 1.0 of the 0.5 s
// attack is 0.5 s, or 30 frames. The event lies on that same instant, so it has to fire although
// the transition leaves the state there. Nothing leads to Taunt, so play() is the way in.
constexpr const char* attack_controller = R"({
  "parameters": [{"name": "Attack", "type": "trigger"}],
  "layers": [{"name": "Base", "states": [
    {"name": "Idle", "length": 1.0, "loop": true,
     "transitions": [{"to": "Attack", "conditions": [{"parameter": "Attack"}]}]},
    {"name": "Attack", "length": 0.5, "transitions": [{"to": "Idle", "exit_time": 1.0}],
     "events": [{"time": 0.5, "method": "Mark", "string": "AttackEnd"}]},
    {"name": "Taunt", "length": 0.5}
  ]}]
})";

TEST_F(AnimatorStates, ATriggerIsUsedUpByTheTransitionThatTestsIt) {
    Animator& animator = animate(attack_controller);
    animator.set_trigger("Attack");
    world.run_frame(frame);
    EXPECT_TRUE(animator.is_in_state(0, "Attack"));
    EXPECT_FALSE(animator.get_bool("Attack"));
    // The attack takes 30 frames, which leaves about as many in Idle. A trigger that was still set
    // would start a second attack in that time and record a second AttackEnd or leave the animator
    // in Attack.
    world.run_frames(60, frame);
    EXPECT_TRUE(animator.is_in_state(0, "Idle")) << "no second attack without a second trigger";
    EXPECT_THAT(recorder.names(), ElementsAre("AttackEnd"));
}

TEST_F(AnimatorStates, ATriggerSetWhereNothingTestsItWaitsForAStateThatDoes) {
    Animator& animator = animate(attack_controller);
    animator.set_trigger("Attack");
    world.run_frame(frame);
    animator.set_trigger("Attack");  // set during the attack: kept
    // This is about 0.27 s into the attack. Its one transition waits for an exit time and tests no
    // trigger, so nothing may use the trigger up.
    world.run_frames(15, frame);
    EXPECT_TRUE(animator.get_bool("Attack"));
    world.run_frames(15, frame);  // the attack ends, Idle takes the trigger at once
    EXPECT_TRUE(animator.is_in_state(0, "Attack"));
    EXPECT_FALSE(animator.get_bool("Attack"));
}

TEST_F(AnimatorStates, AnExitTimeEndsAClipThatDoesNotLoop) {
    Animator& animator = animate(attack_controller);
    // play() goes straight to the state, so no trigger is set and none is left over to restart the
    // attack.
    animator.play("Attack");
    // 29 frames are 0.483 s, just short of the clip's 0.5 s; the next frame reaches the exit time.
    world.run_frames(29, frame);
    EXPECT_TRUE(animator.is_in_state(0, "Attack"));
    world.run_frame(frame);
    EXPECT_TRUE(animator.is_in_state(0, "Idle"));
}

TEST_F(AnimatorStates, ALoopWaitsForItsNextExitTimeOnceTheConditionsHold) {
    // In a looping state the exit time comes round on each pass, here at 1 s, 2 s and so on. The
    // conditions have to hold when it does; turning true in between neither leaves at once nor
    // makes up for a missed exit.
    Animator& animator = animate(R"({
      "parameters": [{"name": "Walk", "type": "bool", "default": true}],
      "layers": [{"name": "Base", "states": [
        {"name": "Walk", "length": 1.0, "loop": true,
         "transitions": [{"to": "Stop", "exit_time": 1.0, "conditions": [{"parameter": "Walk", "is": false}]}]},
        {"name": "Stop", "length": 1.0}]}]})");
    world.run_frames(78, frame);  // 1.3 s: the first exit time passed while walking
    animator.set_bool("Walk", false);
    world.run_frames(41, frame);  // 1.983 s
    EXPECT_TRUE(animator.is_in_state(0, "Walk"));
    world.run_frame(frame);  // 2.0 s, the end of the second pass
    EXPECT_TRUE(animator.is_in_state(0, "Stop"));
}

// The two any-state transitions differ on purpose: Death lacks can_reenter and Hit has it. Neither
// state has transitions of its own, so leaving them is up to the any_state list. The Entered hook
// records the layer and the state, which makes a restart visible as a second entry.
constexpr const char* any_state_controller = R"({
  "parameters": [{"name": "Dead", "type": "bool"}, {"name": "Hit", "type": "trigger"}, {"name": "Run", "type": "bool"}],
  "layers": [{"name": "Base", "states": [
    {"name": "Idle", "length": 1.0, "loop": true,
     "transitions": [{"to": "Run", "conditions": [{"parameter": "Run", "is": true}]}]},
    {"name": "Run", "length": 1.0, "loop": true},
    {"name": "Death", "length": 2.0, "hooks": [{"hook": "Entered"}]},
    {"name": "Hit", "length": 1.0, "hooks": [{"hook": "Entered"}]}
  ],
  "any_state": [
    {"to": "Death", "conditions": [{"parameter": "Dead", "is": true}]},
    {"to": "Hit", "conditions": [{"parameter": "Hit"}], "can_reenter": true}
  ]}]
})";

TEST_F(AnimatorStates, AnyStateTransitionsLeaveEveryStateButReenterOnlyWhenAllowed) {
    Animator& animator = animate(any_state_controller);
    animator.set_bool("Run", true);
    world.run_frame(frame);
    ASSERT_TRUE(animator.is_in_state(0, "Run"));

    animator.set_bool("Dead", true);
    world.run_frames(30, frame);
    EXPECT_TRUE(animator.is_in_state(0, "Death"));
    // 30 frames are 0.5 s of a 2 s clip, hence 0.25. Restarting in every frame would hold the
    // value near 0.008.
    EXPECT_NEAR(animator.normalized_time(0), 0.25f, 0.01f) << "the condition still holds, yet Death is not restarted";
    EXPECT_THAT(recorder.names(), ElementsAre("Entered 0 Death"));

    // Dead has to be cleared first: while it is true, its transition would pull the animator out
    // of Hit and back to Death.
    animator.set_bool("Dead", false);
    animator.set_trigger("Hit");
    world.run_frames(30, frame);
    animator.set_trigger("Hit");
    world.run_frame(frame);
    EXPECT_TRUE(animator.is_in_state(0, "Hit"));
    // Hit lasts 1 s, so one frame after the restart its normalized time equals the frame's length
    // in seconds. Without the restart it would be 31 frames in, about 0.52.
    EXPECT_NEAR(animator.normalized_time(0), frame, 1e-4f) << "Hit may restart itself";
    EXPECT_THAT(recorder.names(), ElementsAre("Entered 0 Death", "Entered 0 Hit", "Entered 0 Hit"));
}

TEST_F(AnimatorStates, AParameterSetByAnEventHandlerTakesEffect) {
    Animator& animator = animate(R"({
      "parameters": [{"name": "Run", "type": "bool"}],
      "layers": [{"name": "Base", "states": [
        {"name": "Idle", "length": 1.0, "loop": true, "events": [{"time": 0.1, "method": "Ping"}],
         "transitions": [{"to": "Run", "conditions": [{"parameter": "Run", "is": true}]}]},
        {"name": "Run", "length": 1.0, "loop": true}]}]})");
    // The handler changes the animator from inside the animator's own event call. The event lies
    // at 0.1 s, about six frames in, and the seventh frame leaves room for the transition to see
    // the new value.
    recorder.reaction = [&](EventRecorder&, const std::string&) { animator.set_bool("Run", true); };
    world.run_frames(7, frame);
    EXPECT_TRUE(animator.is_in_state(0, "Run"));
}

TEST_F(AnimatorStates, ResetReturnsToTheEntryStateWithDefaultParametersAndWeights) {
    Animator& animator = animate(R"({
      "parameters": [{"name": "Run", "type": "bool"}, {"name": "Cycle", "type": "float", "default": 0.5}],
      "layers": [
        {"name": "Base", "entry": "Idle", "states": [
          {"name": "Run", "length": 1.0, "loop": true},
          {"name": "Idle", "length": 1.0, "loop": true, "hooks": [{"hook": "Entered"}],
           "transitions": [{"to": "Run", "conditions": [{"parameter": "Run", "is": true}]}]}]},
        {"name": "Arms", "weight": 0.0, "states": [{"name": "Hold", "length": 1.0}]}]})");
    // Run is listed first and Idle is named as the entry, so this frame tells the two rules apart.
    // It also makes the first Entered call.
    world.run_frame(frame);
    EXPECT_TRUE(animator.is_in_state(0, "Idle")) << "the entry state, not the first one";
    animator.set_bool("Run", true);
    animator.set_float("Cycle", 0.9f);
    animator.set_layer_weight(1, 1.0f);
    world.run_frames(10, frame);
    ASSERT_TRUE(animator.is_in_state(0, "Run"));

    // The checks below come before another frame is run, so reset() itself must put back the
    // states, parameters, weights and times.
    animator.reset();
    EXPECT_TRUE(animator.is_in_state(0, "Idle"));
    EXPECT_FALSE(animator.get_bool("Run"));
    EXPECT_EQ(animator.get_float("Cycle"), 0.5f);
    EXPECT_EQ(animator.get_layer_weight(1), 0.0f);
    // The Arms layer had advanced for 11 frames, so 0 shows that the reset reaches layers other
    // than the first.
    EXPECT_EQ(animator.normalized_time(1), 0.0f);
    world.run_frame(frame);
    // One call comes from the first frame and one from after the reset: returning to the entry
    // state counts as a new entry.
    EXPECT_THAT(recorder.names(), ElementsAre("Entered 0 Idle", "Entered 0 Idle")) << "entered again";
}

TEST_F(AnimatorStates, ANewControllerStartsOverAndTheSameOneChangesNothing) {
    Animator& animator = animate(attack_controller);
    const auto first = animator.controller();
    // Taunt is not the entry state, so a restart caused by setting the same controller again would
    // show up as Idle.
    animator.play("Taunt");
    world.run_frames(10, frame);
    animator.set_controller(first);
    EXPECT_TRUE(animator.is_in_state(0, "Taunt"));

    const auto second = controller_from(any_state_controller);
    animator.set_controller(second);
    EXPECT_EQ(animator.controller(), second);
    EXPECT_TRUE(animator.is_in_state(0, "Idle"));
    // The new controller has no such parameter, so this is ignored like any unknown name.
    animator.set_trigger("Attack");  // belongs to the old controller
    animator.set_bool("Run", true);
    world.run_frame(frame);
    EXPECT_TRUE(animator.is_in_state(0, "Run"));

    // Without a controller there are no layers, and asking for the state of layer 0 gives an empty
    // name. The frame that follows has no check of its own; it just has to run through.
    animator.set_controller(nullptr);
    EXPECT_EQ(animator.layer_count(), 0);
    EXPECT_EQ(animator.current_state(0), "");
    world.run_frame(frame);
}

TEST_F(AnimatorStates, PlayEntersAStateFromItsStartAndIgnoresUnknownOnes) {
    Animator& animator = animate(attack_controller);
    animator.play("Taunt");
    world.run_frames(15, frame);
    // Taunt is halfway through its 0.5 s here. Playing the current state again starts it over, and
    // at once: the time reads exactly 0 before another frame runs.
    animator.play("Taunt");
    EXPECT_EQ(animator.normalized_time(0), 0.0f);
    animator.play("Nowhere");
    // The second argument is the layer, and this controller has layer 0 alone. An index out of
    // range leaves the current state as it was, just like an unknown state name.
    animator.play("Taunt", 4);
    EXPECT_EQ(animator.current_state(0), "Taunt");
}

TEST_F(AnimatorStates, ASpeedParameterScalesTheStatesTime) {
    Animator& animator = animate(R"({
      "parameters": [{"name": "MultSpeed", "type": "float", "default": 1.0}],
      "layers": [{"name": "Base", "states": [{"name": "Run", "length": 1.0, "loop": true, "speed": 0.5,
          "speed_parameter": "MultSpeed", "events": [{"time": 0.5, "method": "Ping"}]}]}]})");
    animator.set_float("MultSpeed", 4.0f);  // 0.5 x 4: twice as fast
    // At double speed, 15 frames or 0.25 s of game time cover 0.5 s of the clip, which is where
    // the event lies.
    world.run_frames(15, frame);
    EXPECT_THAT(recorder.names(), ElementsAre("ping"));
    EXPECT_NEAR(recorder.calls[0].game_time, 0.25, 1e-4);
    animator.set_float("MultSpeed", -1.0f);  // counts as standing still
    // At normal speed 60 frames would pass the event again. The count stays at one, so the clip
    // neither ran on nor played backwards over the event.
    world.run_frames(60, frame);
    EXPECT_EQ(recorder.calls.size(), 1u);
}

TEST_F(AnimatorStates, SwitchingTheObjectOffAndOnKeepsStateAndTime) {
    Animator& animator = animate(attack_controller);
    animator.set_trigger("Attack");
    world.run_frames(15, frame);  // 0.25 s into the attack
    object.set_active(false);
    // An inactive object's animator leaves the system, so the 120 frames below pass without
    // advancing it.
    EXPECT_EQ(system.animator_count(), 0u);
    world.run_frames(120, frame);
    object.set_active(true);
    EXPECT_TRUE(animator.is_in_state(0, "Attack"));
    // The remaining 0.25 s take 15 frames; the sixteenth is to spare. The event therefore falls on
    // frame 15 + 120 + 15 = 150, which is 2.5 s of game time.
    world.run_frames(16, frame);
    EXPECT_THAT(recorder.names(), ElementsAre("AttackEnd"));
    EXPECT_NEAR(recorder.calls[0].game_time, 2.5, 1e-4) << "0.5 s of the attack, 2 s switched off";
}

TEST_F(AnimatorStates, LayersHaveWeightsAndRunTheirOwnStatesWhateverTheWeight) {
    Animator& animator = animate(R"({"layers": [
        {"name": "Base", "states": [{"name": "Idle", "length": 1.0, "loop": true}]},
        {"name": "Run", "weight": 0.0, "states": [{"name": "Legs", "length": 0.1, "loop": true,
            "events": [{"time": 0.05, "method": "Mark", "string": "step"}]}]},
        {"name": "Aim", "weight": 0.5,
         "states": [{"name": "Gun", "length": 1.0, "hooks": [{"hook": "ShowGun", "int": 1}]}]}
    ]})");
    EXPECT_EQ(animator.layer_count(), 3);
    EXPECT_EQ(animator.controller()->layer_index("Aim"), 2);
    EXPECT_EQ(animator.get_layer_weight(0), 1.0f);
    EXPECT_EQ(animator.get_layer_weight(1), 0.0f);
    EXPECT_EQ(animator.get_layer_weight(2), 0.5f);
    // Weights are clamped to 0..1, so 2 becomes 1 and -1 becomes 0. Setting a layer that does not
    // exist does nothing, and reading one gives 0, for an index past the end and for a negative
    // one alike.
    animator.set_layer_weight(1, 2.0f);
    animator.set_layer_weight(2, -1.0f);
    animator.set_layer_weight(3, 1.0f);
    EXPECT_EQ(animator.get_layer_weight(1), 1.0f);
    EXPECT_EQ(animator.get_layer_weight(2), 0.0f);
    EXPECT_EQ(animator.get_layer_weight(3), 0.0f);
    EXPECT_EQ(animator.get_layer_weight(-1), 0.0f);

    world.run_frames(12, frame);  // 0.2 s: two steps
    // The hook comes first because Gun is entered at the start, although its layer's weight is now
    // 0. The 0.1 s loop then passes its event at 0.05 s and 0.15 s.
    EXPECT_THAT(recorder.names(), ElementsAre("ShowGun 2 Gun 1", "step", "step"));
    EXPECT_EQ(animator.current_state(1), "Legs");
    EXPECT_EQ(animator.current_state(3), "");
}

TEST_F(AnimatorStates, ClonesShareTheControllerAndRunApart) {
    GameObject& zombie = world.create_template("zombie");
    zombie.add_component<EventRecorder>();
    zombie.add_component<Animator>(controller_from(attack_controller));
    GameObject& a = world.instantiate(zombie);
    GameObject& b = world.instantiate(zombie);
    // animate() is not called in this test, so the two clones are the only animators that count.
    EXPECT_EQ(system.animator_count(), 2u) << "the template never joins";
    a.get_component<Animator>()->set_trigger("Attack");
    // The frame that starts the attack already counts towards its time, so 30 frames reach the
    // event at 0.5 s.
    world.run_frames(30, frame);
    // Both clones must hold the same controller, while their triggers, states and recorded events
    // stay apart.
    EXPECT_EQ(a.get_component<Animator>()->controller(), b.get_component<Animator>()->controller());
    EXPECT_THAT(a.get_component<EventRecorder>()->names(), ElementsAre("AttackEnd"));
    EXPECT_TRUE(b.get_component<EventRecorder>()->calls.empty());
}

}  // namespace
}  // namespace zw::testing
