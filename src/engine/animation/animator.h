#pragma once
// Runs an AnimatorController for one object: parameter values, layer
// weights and the current state of each layer. The AnimationSystem advances
// it once per frame, after the frame step and the routines; that pass is the
// only place where its events and hooks run, so the game may set parameters,
// play states or reset from anywhere, inside event handlers too.
//
// Semantics worth knowing:
// - A frame gives the animator seconds of game time (Normal) or of real time
//   (UnscaledTime: panels that move while the game stands still), times
//   `speed`. A frame that gives no time does nothing at all: no state
//   changes, no events, no hooks.
// - Entering a state (the entry state at the first step, after reset() or
//   play(), or through a transition) runs its hooks, then the events at clip
//   time 0. The entry actions of a state set by play() or reset() wait for
//   the next step.
// - An event fires once each time the state's clip passes its time: once
//   per pass of a looping clip, once for a clip that holds at its end. A long
//   frame fires every event it passes, in order, and an exit time met in the
//   middle of a frame leaves the state there; the rest of the frame goes on
//   in the next state.
// - Events go to every component of the object that the method is
//   registered for. When a handler resets the animator, replaces its
//   controller, plays a state or switches it (or its object) off, the rest of
//   this animator's frame is dropped.
// - Switching the object off and on keeps states, times and parameters;
//   reset() or a new controller start over.
// - Unknown parameter names, parameters of another type and layers out of
//   range are ignored: setters do nothing, getters give 0 or false.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/animation/inline_vector.h"
#include "engine/scene/component.h"

namespace zw {

class Animator final : public Cloneable<Animator> {
public:
    enum class UpdateMode : std::uint8_t { Normal, UnscaledTime };

    UpdateMode update_mode = UpdateMode::Normal;
    float speed = 1.0f;  // multiplies every state's speed; below 0 counts as 0

    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);

    // A different controller starts over from its entry states and defaults;
    // the same one again changes nothing.
    void set_controller(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

    // Parameters by name, or by animator_name_id(name) where a class looks
    // the number up once.
    void set_float(std::string_view name, float value);
    void set_float(int name_id, float value);
    float get_float(std::string_view name) const;
    float get_float(int name_id) const;
    void set_integer(std::string_view name, int value);
    void set_integer(int name_id, int value);
    int get_integer(std::string_view name) const;
    int get_integer(int name_id) const;
    void set_bool(std::string_view name, bool value);
    void set_bool(int name_id, bool value);
    bool get_bool(std::string_view name) const;  // also reads whether a trigger is set
    bool get_bool(int name_id) const;
    // A trigger stays set until a transition that tests it is taken.
    void set_trigger(std::string_view name);
    void set_trigger(int name_id);
    void reset_trigger(std::string_view name);
    void reset_trigger(int name_id);

    int layer_count() const;
    void set_layer_weight(int layer, float weight);  // kept in [0, 1]
    float get_layer_weight(int layer) const;

    // Every layer back to its entry state, parameters and weights to their
    // defaults.
    void reset();
    // Enters `state` of `layer` now, from its start, even if it is the
    // current one.
    void play(std::string_view state, int layer = 0);
    bool is_in_state(int layer, std::string_view state) const;
    std::string_view current_state(int layer) const;  // empty without a controller
    // Time in the current state in clip lengths (1.5: half-way through the
    // second pass of a loop, or past the end of a clip that holds).
    float normalized_time(int layer) const;

    void on_enable() override;
    void on_disable() override;

private:
    friend class AnimationSystem;

    struct Value {
        float number = 0.0f;
        int integer = 0;
        bool flag = false;
    };
    enum class Step : std::uint8_t { Again, Done, Interrupted };
    struct LayerRun {
        int state = 0;
        double time = 0.0;  // seconds since the state was entered
        bool entered = false;  // its hooks and time-0 events have run
        float weight = 1.0f;
    };

    // The AnimationSystem's calls, once a frame: asks for what a step reads
    // of this animator, then for its parameters and layers, a little before
    // the step.
    void prefetch() const;
    void prefetch_run() const;
    void advance(float frame_seconds);
    bool advance_layer(const AnimatorController& controller, int index, double seconds, std::uint64_t generation);
    Step step_in_state(const AnimatorLayer& layer, int index, double& seconds, int& changes,
                       std::uint64_t generation);
    bool run_entry(const AnimatorState& state, int index, std::uint64_t generation);
    bool send(const AnimatorEvent& event, std::uint64_t generation);
    bool interrupted(std::uint64_t generation) const;

    const AnimatorTransition* pick_transition(const AnimatorLayer& layer, const LayerRun& run) const;
    bool conditions_hold(const AnimatorTransition& transition) const;
    bool holds(const AnimatorCondition& condition) const;
    void take(LayerRun& run, const AnimatorTransition& transition);
    double state_rate(const AnimatorState& state) const;

    void start_over();
    static void enter(LayerRun& run, int state);
    Value* value(int name_id, ParameterType type);
    const Value* value(int name_id, ParameterType type) const;
    const AnimatorState* state_of(int layer) const;

    std::shared_ptr<const AnimatorController> controller_;
    // Enough for every zombie's controller, so that a zombie's animator is
    // one stretch of memory.
    InlineVector<Value, 6> values_;
    InlineVector<LayerRun, 2> layers_;
    // A handler may replace the controller in the middle of a step: the one
    // being walked is kept here until the step is over. A copy made by a
    // handler is not in the middle of anything.
    struct Walk {
        bool advancing = false;
        std::shared_ptr<const AnimatorController> kept;
        Walk() = default;
        Walk(const Walk&) {}
        Walk& operator=(const Walk&) = delete;
    };
    Walk walk_;
    // Counts resets, plays and controller changes, so that a step can tell
    // that a handler pulled the ground from under it.
    std::uint64_t generation_ = 0;
};

}  // namespace zw
