/*
 * Plays a controller's layers, each with its own current state and clock, over one shared set of
 * parameter values. For each frame advance walks the layers in order, and advance_layer repeats
 * step_in_state, which runs entry actions, takes a transition or moves the clock on, until the
 * layer's share of time is dealt with. Hooks and event handlers called on the way may call back
 * into this object; a reset, a play or a new controller raises generation_, and the step compares
 * it after each such call before it touches its own state again. values_ and layers_ use the same
 * indices as the controller's parameters and layers.
 */
#include "engine/animation/animator.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/animation/animation_events.h"
#include "engine/animation/animation_system.h"
#include "engine/animation/animator_names.h"
#include "engine/animation/state_timeline.h"
#include "engine/log/log.h"
#include "engine/math/prefetch.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace zw {
namespace {

// States that lead into each other on conditions alone would otherwise bounce
// for ever within one frame; past this many changes a layer only plays on.
constexpr int most_state_changes_per_frame = 32;

}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) { set_controller(std::move(controller)); }

void Animator::set_controller(std::shared_ptr<const AnimatorController> controller) {
    if (controller == controller_) return;
    // Only the first controller replaced during a step is kept, because that is the one advance is
    // walking. If handlers go from A to B to C, A stays in kept and B is let go when C arrives, as
    // nothing walks B.
    if (walk_.advancing && !walk_.kept) walk_.kept = std::move(controller_);
    controller_ = std::move(controller);
    start_over();
}

void Animator::reset() { start_over(); }

void Animator::start_over() {
    // Raised before the check for a controller, so that removing the controller from a handler
    // also ends the running step, whose layer references the clear below makes useless.
    ++generation_;
    values_.clear();
    layers_.clear();
    if (!controller_) return;
    for (const AnimatorParameter& parameter : controller_->parameters) {
        // A trigger starts unset whatever its default_bool says; only a Bool parameter takes that
        // default.
        values_.push_back(Value{parameter.default_float, parameter.default_int,
                                parameter.type == ParameterType::Bool && parameter.default_bool});
    }
    for (const AnimatorLayer& layer : controller_->layers) {
        LayerRun run;
        run.weight = layer.weight;
        enter(run, layer.entry);
        layers_.push_back(run);
    }
}

// Only marks the state as new. Its hooks and time-0 events run when step_in_state next finds
// `entered` false, so this may be called from anywhere without calling game code.
void Animator::enter(LayerRun& run, int state) {
    run.state = state;
    run.time = 0.0;
    run.entered = false;
}

void Animator::play(std::string_view state, int layer) {
    if (!controller_) return;
    const int index = controller_->state_index(layer, state);
    if (index < 0) return;
    // Comes after the lookup, so a state name that isn't found leaves a running step undisturbed.
    // The layer isn't checked again before it indexes layers_, so this relies on the lookup
    // answering below 0 for a bad one.
    ++generation_;
    enter(layers_[static_cast<std::size_t>(layer)], index);
}

// Parameters.

Animator::Value* Animator::value(int name_id, ParameterType type) {
    return const_cast<Value*>(static_cast<const Animator*>(this)->value(name_id, type));
}

const Animator::Value* Animator::value(int name_id, ParameterType type) const {
    if (!controller_) return nullptr;
    const int index = controller_->parameter_index(name_id);
    // A parameter of another type counts as not found. That is what makes set_float on an Int
    // parameter do nothing and get_float on it give 0.
    if (index < 0 || controller_->parameters[static_cast<std::size_t>(index)].type != type) return nullptr;
    return &values_[static_cast<std::size_t>(index)];
}

void Animator::set_float(int name_id, float v) {
    if (Value* found = value(name_id, ParameterType::Float)) found->number = v;
}

float Animator::get_float(int name_id) const {
    const Value* found = value(name_id, ParameterType::Float);
    return found ? found->number : 0.0f;
}

void Animator::set_integer(int name_id, int v) {
    if (Value* found = value(name_id, ParameterType::Int)) found->integer = v;
}

int Animator::get_integer(int name_id) const {
    const Value* found = value(name_id, ParameterType::Int);
    return found ? found->integer : 0;
}

void Animator::set_bool(int name_id, bool v) {
    if (Value* found = value(name_id, ParameterType::Bool)) found->flag = v;
}

bool Animator::get_bool(int name_id) const {
    const Value* found = value(name_id, ParameterType::Bool);
    // Only reading falls back to triggers. set_bool has no such fallback, so a trigger changes
    // through set_trigger, reset_trigger, a taken transition or a fresh start.
    if (found == nullptr) found = value(name_id, ParameterType::Trigger);
    return found != nullptr && found->flag;
}

void Animator::set_trigger(int name_id) {
    if (Value* found = value(name_id, ParameterType::Trigger)) found->flag = true;
}

void Animator::reset_trigger(int name_id) {
    if (Value* found = value(name_id, ParameterType::Trigger)) found->flag = false;
}

void Animator::set_float(std::string_view name, float v) { set_float(find_animator_name_id(name), v); }
float Animator::get_float(std::string_view name) const { return get_float(find_animator_name_id(name)); }
void Animator::set_integer(std::string_view name, int v) { set_integer(find_animator_name_id(name), v); }
int Animator::get_integer(std::string_view name) const { return get_integer(find_animator_name_id(name)); }
void Animator::set_bool(std::string_view name, bool v) { set_bool(find_animator_name_id(name), v); }
bool Animator::get_bool(std::string_view name) const { return get_bool(find_animator_name_id(name)); }
void Animator::set_trigger(std::string_view name) { set_trigger(find_animator_name_id(name)); }
void Animator::reset_trigger(std::string_view name) { reset_trigger(find_animator_name_id(name)); }

// Layers and states.

int Animator::layer_count() const { return static_cast<int>(layers_.size()); }

void Animator::set_layer_weight(int layer, float weight) {
    if (layer < 0 || layer >= layer_count()) return;
    layers_[static_cast<std::size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

float Animator::get_layer_weight(int layer) const {
    if (layer < 0 || layer >= layer_count()) return 0.0f;
    return layers_[static_cast<std::size_t>(layer)].weight;
}

// Null also covers an animator without a controller, since start_over then leaves layers_ empty
// and no index is in range. controller_ can therefore be used unchecked below.
const AnimatorState* Animator::state_of(int layer) const {
    if (layer < 0 || layer >= layer_count()) return nullptr;
    const LayerRun& run = layers_[static_cast<std::size_t>(layer)];
    return &controller_->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(run.state)];
}

bool Animator::is_in_state(int layer, std::string_view state) const {
    const AnimatorState* current = state_of(layer);
    return current != nullptr && current->name == state;
}

std::string_view Animator::current_state(int layer) const {
    const AnimatorState* current = state_of(layer);
    // The view points at the name inside the controller, so it must not outlive that controller.
    return current != nullptr ? std::string_view(current->name) : std::string_view();
}

float Animator::normalized_time(int layer) const {
    const AnimatorState* current = state_of(layer);
    if (current == nullptr) return 0.0f;
    // The qualifier is needed: inside the class the plain name finds this member, not the free
    // function that works on a state and a time.
    return static_cast<float>(zw::normalized_time(*current, layers_[static_cast<std::size_t>(layer)].time));
}

// Registration with the system that steps us.

void Animator::on_enable() {
    if (auto* system = world().system<AnimationSystem>()) {
        system->add(*this);
        return;
    }
    // Worlds may run on several threads; the warning is still said once.
    static std::atomic<bool> reported{false};
    // exchange hands back the earlier value, so exactly one caller sees false, even when several
    // threads get here at once.
    if (!reported.exchange(true)) {
        log::warning("animation: the world has no AnimationSystem, so animators stand still");
    }
}

void Animator::on_disable() {
    if (auto* system = world().system<AnimationSystem>()) system->remove(*this);
}

// Stepping.

void Animator::prefetch() const { prefetch_bytes(this, sizeof(Animator)); }

// Only a controller larger than a zombie's keeps these apart from us.
void Animator::prefetch_run() const {
    // Values that haven't spilled lie inside the Animator itself, which prefetch() has already
    // asked for.
    if (values_.spilled()) prefetch_bytes(values_.data(), values_.size() * sizeof(Value));
    if (layers_.spilled()) prefetch_bytes(layers_.data(), layers_.size() * sizeof(LayerRun));
}

void Animator::advance(float frame_seconds) {
    if (!controller_) return;
    const double seconds = static_cast<double>(frame_seconds) * static_cast<double>(std::max(speed, 0.0f));
    // Written as a negation so that a NaN from the frame time or the speed also ends here, as it
    // fails the comparison.
    if (!(seconds > 0.0)) return;
    // Held by reference: copying the pointer would count it up and down on
    // a line that every animator sharing the controller, on every thread,
    // writes. set_controller keeps it alive instead while we walk it.
    const AnimatorController& walked = *controller_;
    walk_.advancing = true;
    // Taken once for all layers: a handler on layer 0 that plays a state on layer 1 ends the frame
    // for both, and both go on from where they are at the next step.
    const std::uint64_t generation = generation_;
    for (std::size_t i = 0; i < walked.layers.size(); ++i) {
        if (!advance_layer(walked, static_cast<int>(i), seconds, generation)) break;
    }
    walk_.advancing = false;
    // Reached after an interruption too. The kept controller may be released only here, because
    // `walked` refers to it until the loop has ended.
    walk_.kept.reset();
}

// `seconds` is a copy here, so each layer starts with the whole frame, while step_in_state uses it
// up through a reference. The count of changes is likewise the layer's own.
bool Animator::advance_layer(const AnimatorController& controller, int index, double seconds,
                             std::uint64_t generation) {
    const AnimatorLayer& layer = controller.layers[static_cast<std::size_t>(index)];
    int changes = 0;
    for (;;) {
        switch (step_in_state(layer, index, seconds, changes, generation)) {
            case Step::Again: break;
            case Step::Done: return true;
            case Step::Interrupted: return false;
        }
    }
}

// One stretch of the layer's frame within one state: entry actions, a
// transition on conditions, or time up to the next exit-time moment (or the
// end of the frame) with the events on the way. `seconds` is what is left of
// the frame.
Animator::Step Animator::step_in_state(const AnimatorLayer& layer, int index, double& seconds, int& changes,
                                       std::uint64_t generation) {
    // This reference and the state's are good only until a handler resets us or changes the
    // controller, so every Interrupted return leaves without touching them.
    LayerRun& run = layers_[static_cast<std::size_t>(index)];
    const AnimatorState& state = layer.states[static_cast<std::size_t>(run.state)];
    if (!run.entered) {
        // Set before the hooks run. A hook that plays a state sets it back to false for the new
        // state, and setting it afterwards would lose that state's entry actions. A hook that
        // switches us off leaves it true, so the entry isn't repeated after switching on.
        run.entered = true;
        if (!run_entry(state, index, generation)) return Step::Interrupted;
    }
    const bool may_change = changes < most_state_changes_per_frame;
    if (const AnimatorTransition* transition = may_change ? pick_transition(layer, run) : nullptr) {
        take(run, *transition);
        ++changes;
        // No time has been used, so the new state gets its entry actions and all that is left of
        // the frame in the next step.
        return Step::Again;
    }
    const double rate = state_rate(state);
    // Tested after entry and transitions on purpose. A state held at rate 0 can still be left on
    // conditions, and a state entered exactly at the frame's end still runs its entry actions in
    // this frame.
    if (seconds <= 0.0 || rate <= 0.0) return Step::Done;
    const double from = run.time;
    const double to = from + seconds * rate;
    // Past the limit of changes no exit moment is looked for, so the clock runs to the frame's end
    // in one stretch and the layer's loop is sure to finish.
    const std::optional<double> moment = may_change ? next_exit_moment(state, from, to) : std::nullopt;
    const double stop = moment ? std::min(*moment, to) : to;
    // The time is the event's while its handler runs, so that one that
    // switches us off leaves the event behind it.
    const auto fire = [&](const AnimatorEvent& event, double event_moment) {
        run.time = event_moment;
        return send(event, generation);
    };
    if (!fire_crossed_events(state, from, stop, fire)) return Step::Interrupted;
    // Not interrupted, so no handler reset us and `run` is still ours.
    run.time = stop;
    if (!moment) return Step::Done;
    // Turns clip time back into frame time. With the clock at 0.9, a rate of 2 and 0.1 s left,
    // `to` is 1.1; an exit moment at 1.0 uses 0.05 s and leaves 0.05 s for what follows. The max
    // keeps rounding from going below 0.
    seconds = std::max(0.0, seconds - (stop - from) / rate);
    // Picks afresh, because the handlers just run may have set parameters and an any-state
    // transition may now come first. If none can be taken, the same state plays on from this
    // moment.
    if (const AnimatorTransition* transition = pick_transition(layer, run)) {
        take(run, *transition);
        ++changes;
    }
    return Step::Again;
}

// Hooks run before the time-0 events, in the order the state lists them. An interruption drops
// whatever hasn't run yet, and false tells the step to stop.
bool Animator::run_entry(const AnimatorState& state, int index, std::uint64_t generation) {
    for (const AnimatorHook& hook : state.hooks) {
        AnimationEvents::run_hook(hook.slot, *this, StateEntry{index, state.name, hook.argument});
        if (interrupted(generation)) return false;
    }
    return fire_entry_events(state, [&](const AnimatorEvent& event, double) { return send(event, generation); });
}

bool Animator::send(const AnimatorEvent& event, std::uint64_t generation) {
    const GameObject& object = game_object();
    // By index, re-reading the size: a handler may add components.
    for (std::size_t i = 0; i < object.components().size(); ++i) {
        AnimationEvents::deliver(event.method_slot, *object.components()[i], event.argument);
        // Checked after each component, so once a handler interrupts us the components after it
        // don't get this event.
        if (interrupted(generation)) return false;
    }
    return true;
}

bool Animator::interrupted(std::uint64_t generation) const {
    // Switching off doesn't raise the generation, since states and times are kept for later, so it
    // needs a test of its own.
    return generation != generation_ || !is_active_and_enabled();
}

// Transitions.

const AnimatorTransition* Animator::pick_transition(const AnimatorLayer& layer, const LayerRun& run) const {
    // Any-state transitions go before the state's own, and the first match in list order wins. No
    // exit time is asked of them, and one that leads to the current state is passed over unless it
    // may re-enter.
    for (const AnimatorTransition& transition : layer.any_state) {
        if (transition.to == run.state && !transition.can_reenter) continue;
        if (conditions_hold(transition)) return &transition;
    }
    const AnimatorState& state = layer.states[static_cast<std::size_t>(run.state)];
    for (const AnimatorTransition& transition : state.transitions) {
        if (transition.has_exit_time && !exit_time_reached(state, transition, run.time)) continue;
        if (conditions_hold(transition)) return &transition;
    }
    return nullptr;
}

bool Animator::conditions_hold(const AnimatorTransition& transition) const {
    // An empty list holds, so a transition with only an exit time is taken as soon as that time is
    // reached.
    return std::all_of(transition.conditions.begin(), transition.conditions.end(),
                       [this](const AnimatorCondition& condition) { return holds(condition); });
}

bool Animator::holds(const AnimatorCondition& condition) const {
    // The condition's parameter is already an index into values_ and isn't checked, so conditions
    // must come from the controller that these values were built from.
    const Value& v = values_[static_cast<std::size_t>(condition.parameter)];
    const bool is_float = condition.type == ParameterType::Float;
    switch (condition.mode) {
        case ConditionMode::Greater:
            return is_float ? v.number > condition.threshold : v.integer > condition.int_threshold;
        case ConditionMode::Less:
            return is_float ? v.number < condition.threshold : v.integer < condition.int_threshold;
        case ConditionMode::Equals: return v.integer == condition.int_threshold;
        case ConditionMode::NotEqual: return v.integer != condition.int_threshold;
        case ConditionMode::IsTrue: return v.flag;
        case ConditionMode::IsFalse: return !v.flag;
    }
    return false;
}

void Animator::take(LayerRun& run, const AnimatorTransition& transition) {
    // Uses up only the triggers this transition tests; others stay set for later. Were the flag
    // left on, two transitions in a row on the same trigger would both be taken in one frame from
    // a single set_trigger.
    for (const AnimatorCondition& condition : transition.conditions) {
        if (condition.type != ParameterType::Trigger) continue;
        values_[static_cast<std::size_t>(condition.parameter)].flag = false;
    }
    enter(run, transition.to);
}

// A speed parameter is the game's to set; one that is not a finite number
// holds the state still rather than throwing its time out of reach.
double Animator::state_rate(const AnimatorState& state) const {
    double rate = state.speed;
    // A negative index means the state has no speed parameter. A speed of 1.5 with a parameter of
    // 2 gives a rate of 3, and with a parameter of -2 gives 0, since clips don't run backwards.
    if (state.speed_parameter >= 0) rate *= values_[static_cast<std::size_t>(state.speed_parameter)].number;
    return std::isfinite(rate) ? std::max(rate, 0.0) : 0.0;
}

}  // namespace zw
