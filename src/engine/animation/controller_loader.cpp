/*
 * Turns the JSON text of a controller into an AnimatorController whose cross-references are
 * indices and slots, or into one message that tells where the first problem lies. The file is
 * read, its text parsed, and the root handed to a reader that is used once. Parameters come before
 * layers, and within a layer the state names before the states, since later fields are looked up
 * among them. A reading method gives false on a problem and its caller passes that straight up, so
 * the message kept in the reader's fields object is the one returned.
 */
#include "engine/animation/controller_loader.h"

#include <algorithm>

#include "engine/animation/animation_events.h"
#include "engine/animation/animator_names.h"
#include "engine/content/json_fields.h"
#include "engine/content/text_file.h"

namespace zw {
namespace {

using Json = nlohmann::json;

// What a designer may write. A clip of ten minutes is longer than any we
// play; a speed of 100 already blurs; a loop shorter than 0.01 s would meet
// its events hundreds of times a frame. Parameter values, thresholds and
// event arguments stay within a million either way, far past anything the
// game compares them with.
constexpr Range clip_length_range = from_to(0.0, 600.0);
// Kept apart from the length range because it binds looping clips alone; a clip that plays once
// may be shorter.
constexpr double shortest_loop = 0.01;
constexpr Range speed_range = from_to(0.0, 100.0);
constexpr Range weight_range = from_to(0.0, 1.0);
constexpr Range exit_time_range = from_to(0.0, 100.0);  // in clip lengths
constexpr Range blend_range = from_to(0.0, 10.0);       // seconds
constexpr Range value_range = from_to(-1e6, 1e6);

std::string in_quotes(std::string_view name) { return "'" + std::string(name) + "'"; }

// These words serve both as the spelling accepted in the file and as the wording of error
// messages, so changing one changes the file format.
const char* type_name(ParameterType type) {
    switch (type) {
        case ParameterType::Float: return "float";
        case ParameterType::Int: return "int";
        case ParameterType::Bool: return "bool";
        case ParameterType::Trigger: return "trigger";
    }
    return "unknown";
}

// Compares with the words of type_name, so the spelling lives in one place. The match is exact:
// "Float" is refused, and `out` is then left as it was.
bool parse_type(std::string_view text, ParameterType& out) {
    for (const ParameterType type :
         {ParameterType::Float, ParameterType::Int, ParameterType::Bool, ParameterType::Trigger}) {
        if (text == type_name(type)) {
            out = type;
            return true;
        }
    }
    return false;
}

// Guards against duplicates among parameters, layers and states, so it has to be asked before the
// new item is added, or the item would find itself.
template <class T>
bool has_named(const std::vector<T>& items, std::string_view name) {
    return std::any_of(items.begin(), items.end(), [name](const T& item) { return item.name == name; });
}

// Where a transition is written decides which fields it may have.
enum class Origin { State, AnyState };

// One pass over the document; the first problem found stops it.
class ControllerReader {
public:
    // The name has been moved into fields_ by the time the body runs, so it is taken back from
    // there; `file` no longer holds it.
    explicit ControllerReader(std::string file) : fields_(std::move(file)) { controller_.source = fields_.file(); }

    ControllerLoad read(const Json& root);

private:
    bool read_parameters(const Json& root);
    bool read_parameter(const Json& item, const std::string& at);
    bool read_default(const Json& item, const std::string& at, AnimatorParameter& parameter);
    bool read_layers(const Json& root);
    bool read_layer(const Json& item, const std::string& at, AnimatorLayer& layer);
    bool read_entry(const Json& item, const std::string& at, AnimatorLayer& layer);
    bool read_state_names(const Json& states, const std::string& at, AnimatorLayer& layer);
    bool read_state(const Json& item, const std::string& at, const AnimatorLayer& layer, AnimatorState& state);
    bool read_speed_parameter(const Json& item, const std::string& at, AnimatorState& state);
    bool read_events(const Json& item, const std::string& at, AnimatorState& state);
    bool read_event(const Json& item, const std::string& at, float length, AnimatorEvent& event);
    bool read_hooks(const Json& item, const std::string& at, AnimatorState& state);
    bool read_hook(const Json& item, const std::string& at, AnimatorHook& hook);
    bool read_argument(const Json& item, const std::string& at, EventArgument& argument);
    bool read_transitions(const Json& item, const std::string& at, std::string_view key, const AnimatorLayer& layer,
                          Origin origin, std::vector<AnimatorTransition>& out);
    bool read_transition(const Json& item, const std::string& at, const AnimatorLayer& layer, Origin origin,
                         AnimatorTransition& transition);
    bool read_condition(const Json& item, const std::string& at, AnimatorCondition& condition);
    bool read_comparison(const Json& item, const std::string& at, const AnimatorParameter& parameter,
                         AnimatorCondition& condition);
    bool find_parameter(const Json& item, const std::string& at, std::string_view key, int& index);
    bool find_state(const Json& item, const std::string& at, std::string_view key, const AnimatorLayer& layer,
                    int& index);
    bool check_once_per_play(const Json& states, const std::string& at, const AnimatorLayer& layer);
    std::string once_per_play_problem(const AnimatorLayer& layer, int state, const std::vector<std::string>& triggers) const;
    bool takes_a_trigger(const AnimatorTransition& transition, const std::vector<std::string>& triggers) const;

    // Meaningful only after a read or check has failed, for it wraps whatever problem fields_ has
    // recorded.
    ControllerLoad failed() const { return ControllerLoad{nullptr, fields_.error()}; }

    // Checks and reads the JSON members and holds the file name and the problem that ended the
    // reading.
    JsonFields fields_;
    // Filled as the reading goes on: its parameters are complete before the first layer starts,
    // and a layer is added only once it has passed its own checks.
    AnimatorController controller_;
};

// The || chain stops at the first failure, and its order matters: conditions and speed parameters
// in the layers are looked up among the parameters read before them.
ControllerLoad ControllerReader::read(const Json& root) {
    if (!fields_.check_object(root, "", {"parameters", "layers"}) || !read_parameters(root) || !read_layers(root)) {
        return failed();
    }
    // Moves the controller out of the reader, so a reader can serve for one document only.
    return ControllerLoad{std::make_shared<const AnimatorController>(std::move(controller_)), {}};
}

bool ControllerReader::read_parameters(const Json& root) {
    const Json* list = nullptr;
    if (!fields_.read_array(root, "", "parameters", list, Need::Optional)) return false;
    // A controller may do without parameters; any condition or speed parameter then fails as
    // unknown.
    if (list != nullptr) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            if (!read_parameter((*list)[i], pointer_to("/parameters", i))) return false;
        }
    }
    // Runs even for an empty list, and only here, when no more parameters can be added: the table
    // holds positions in the vector.
    controller_.index_parameters();
    return true;
}

bool ControllerReader::read_parameter(const Json& item, const std::string& at) {
    AnimatorParameter parameter;
    std::string type;
    if (!fields_.check_object(item, at, {"name", "type", "default"}) ||
        !fields_.read(item, at, "name", parameter.name, Need::Required) ||
        !fields_.read(item, at, "type", type, Need::Required)) {
        return false;
    }
    if (parameter.name.empty()) return fields_.fail(pointer_to(at, "name"), "a parameter needs a name");
    // Names have to be unique because conditions refer to parameters by name, and a second one
    // could never be reached by that search.
    if (has_named(controller_.parameters, parameter.name)) {
        return fields_.fail(pointer_to(at, "name"), "a second parameter named " + in_quotes(parameter.name));
    }
    if (!parse_type(type, parameter.type)) {
        return fields_.fail(pointer_to(at, "type"),
                            "unknown type " + in_quotes(type) + " (float, int, bool or trigger)");
    }
    if (!read_default(item, at, parameter)) return false;
    // Asked for last, so that a parameter refused by the checks above takes no number in the
    // program-wide table. Index building relies on each stored parameter having its number.
    parameter.name_id = animator_name_id(parameter.name);
    controller_.parameters.push_back(std::move(parameter));
    return true;
}

// Needs parameter.type to be parsed already, since the type decides which of the default fields is
// filled and what JSON value is accepted.
bool ControllerReader::read_default(const Json& item, const std::string& at, AnimatorParameter& parameter) {
    switch (parameter.type) {
        case ParameterType::Float:
            return fields_.read(item, at, "default", parameter.default_float, Need::Optional, value_range);
        case ParameterType::Int:
            return fields_.read(item, at, "default", parameter.default_int, Need::Optional, value_range);
        case ParameterType::Bool: return fields_.read(item, at, "default", parameter.default_bool, Need::Optional);
        case ParameterType::Trigger:
            // The mere presence of the key is refused, so even a default of false, which would
            // change nothing, is an error for a trigger.
            if (item.contains("default")) return fields_.fail(pointer_to(at, "default"), "a trigger has no default");
            return true;
    }
    return true;
}

bool ControllerReader::read_layers(const Json& root) {
    const Json* list = nullptr;
    if (!fields_.read_array(root, "", "layers", list, Need::Required)) return false;
    if (list->empty()) return fields_.fail("/layers", "a controller needs at least one layer");
    for (std::size_t i = 0; i < list->size(); ++i) {
        // Built outside the controller and moved in when complete, so while it is being read the
        // controller holds just the layers before it.
        AnimatorLayer layer;
        if (!read_layer((*list)[i], pointer_to("/layers", i), layer)) return false;
        controller_.layers.push_back(std::move(layer));
    }
    return true;
}

// Fills the layer in stages that depend on each other: names of all states, then the states
// themselves, then the entry and the transitions from any state, and last the check that looks at
// all of these together.
bool ControllerReader::read_layer(const Json& item, const std::string& at, AnimatorLayer& layer) {
    if (!fields_.check_object(item, at, {"name", "weight", "entry", "states", "any_state"}) ||
        !fields_.read(item, at, "name", layer.name, Need::Required) ||
        !fields_.read(item, at, "weight", layer.weight, Need::Optional, weight_range)) {
        return false;
    }
    // This layer is not in the controller yet, so a match is an earlier layer of the same name.
    if (has_named(controller_.layers, layer.name)) {
        return fields_.fail(pointer_to(at, "name"), "a second layer named " + in_quotes(layer.name));
    }
    const Json* states = nullptr;
    if (!fields_.read_array(item, at, "states", states, Need::Required)) return false;
    // With at least one state guaranteed, the default entry index 0 points at a real state.
    if (states->empty()) return fields_.fail(pointer_to(at, "states"), "a layer needs at least one state");
    // Names first, so that a transition may lead to a state written further down.
    const std::string states_at = pointer_to(at, "states");
    if (!read_state_names(*states, states_at, layer)) return false;
    for (std::size_t i = 0; i < states->size(); ++i) {
        // The first pass added one state for each item in the same order, so index i is the same
        // state in both. No state may be added during this loop: the reference handed over would
        // dangle if the vector grew.
        if (!read_state((*states)[i], pointer_to(states_at, i), layer, layer.states[i])) return false;
    }
    // The once-per-play check has to stay at the end, for it uses the entry and the transitions
    // from any state as well as those of the states.
    return read_entry(item, at, layer) &&
           read_transitions(item, at, "any_state", layer, Origin::AnyState, layer.any_state) &&
           check_once_per_play(*states, states_at, layer);
}

bool ControllerReader::read_entry(const Json& item, const std::string& at, AnimatorLayer& layer) {
    // Without an entry the index stays 0, so the layer starts in the first state the file lists.
    if (!item.contains("entry")) return true;
    return find_state(item, at, "entry", layer, layer.entry);
}

// First of two passes over the states: it stores nothing but the names, which fixes the index of
// each state. With "Idle", "Walk" and "Attack" in this order, a transition written in "Idle" can
// already resolve "Attack" to 2.
bool ControllerReader::read_state_names(const Json& states, const std::string& at, AnimatorLayer& layer) {
    for (std::size_t i = 0; i < states.size(); ++i) {
        const std::string state_at = pointer_to(at, i);
        // Tested here because a member is read just below, while the full check of the object's
        // fields waits for read_state.
        if (!states[i].is_object()) return fields_.fail(state_at, "expected an object, found " + describe(states[i]));
        AnimatorState state;
        if (!fields_.read(states[i], state_at, "name", state.name, Need::Required)) return false;
        // A transition names its target, so two states of one name in a layer would leave the
        // second out of reach. Different layers may use the same name.
        if (has_named(layer.states, state.name)) {
            return fields_.fail(pointer_to(state_at, "name"), "a second state named " + in_quotes(state.name));
        }
        layer.states.push_back(std::move(state));
    }
    return true;
}

// Second pass: completes a state whose name is already stored. "name" is in the list of permitted
// fields only so that it is not refused as unknown.
bool ControllerReader::read_state(const Json& item, const std::string& at, const AnimatorLayer& layer,
                                  AnimatorState& state) {
    if (!fields_.check_object(item, at, {"name", "length", "loop", "speed", "speed_parameter", "events", "hooks",
                                         "transitions"}) ||
        !fields_.read(item, at, "length", state.length, Need::Required, clip_length_range) ||
        !fields_.read(item, at, "loop", state.loop, Need::Optional) ||
        !fields_.read(item, at, "speed", state.speed, Need::Optional, speed_range)) {
        return false;
    }
    // Compared as floats on purpose: the float nearest to 0.01 is about 0.0099999998, below the
    // double 0.01, so a comparison in double would refuse a length written as exactly 0.01.
    if (state.loop && state.length < static_cast<float>(shortest_loop)) {
        return fields_.fail(pointer_to(at, "length"), "a looping clip needs a length of at least 0.01 seconds");
    }
    // The length has to be read before the events, whose times are checked against it.
    return read_speed_parameter(item, at, state) && read_events(item, at, state) && read_hooks(item, at, state) &&
           read_transitions(item, at, "transitions", layer, Origin::State, state.transitions);
}

// Stores the index of the parameter, or leaves it at -1 when the state names none.
bool ControllerReader::read_speed_parameter(const Json& item, const std::string& at, AnimatorState& state) {
    if (!item.contains("speed_parameter")) return true;
    if (!find_parameter(item, at, "speed_parameter", state.speed_parameter)) return false;
    // The index can be used without a check, because find_parameter has just succeeded.
    const AnimatorParameter& parameter = controller_.parameters[static_cast<std::size_t>(state.speed_parameter)];
    // An int parameter is refused too; there is no conversion, although its values would be
    // numbers.
    if (parameter.type != ParameterType::Float) {
        return fields_.fail(pointer_to(at, "speed_parameter"), "the speed parameter " + in_quotes(parameter.name) +
                                                                   " is " + type_name(parameter.type) +
                                                                   ", not float");
    }
    return true;
}

bool ControllerReader::read_events(const Json& item, const std::string& at, AnimatorState& state) {
    const Json* list = nullptr;
    if (!fields_.read_array(item, at, "events", list, Need::Optional)) return false;
    if (list == nullptr) return true;
    const std::string events_at = pointer_to(at, "events");
    for (std::size_t i = 0; i < list->size(); ++i) {
        AnimatorEvent event;
        // The pointer uses the position in the file. That holds because sorting waits until the
        // loop is over.
        if (!read_event((*list)[i], pointer_to(events_at, i), state.length, event)) return false;
        state.events.push_back(std::move(event));
    }
    // Events at the same time keep the order of the file.
    std::stable_sort(state.events.begin(), state.events.end(),
                     [](const AnimatorEvent& a, const AnimatorEvent& b) { return a.time < b.time; });
    return true;
}

// Reads one event, checks its time against the clip's length and resolves its method to a slot, so
// that an event with a wrong name or argument stops the load instead of surfacing during play.
bool ControllerReader::read_event(const Json& item, const std::string& at, float length, AnimatorEvent& event) {
    if (!fields_.check_object(item, at, {"time", "method", "int", "float", "string"}) ||
        !fields_.read(item, at, "time", event.time, Need::Required) ||
        !fields_.read(item, at, "method", event.method, Need::Required) || !read_argument(item, at, event.argument)) {
        return false;
    }
    // No fixed range would do for the time, as the limit is the clip's own length. Both ends are
    // allowed: in a clip of 2 seconds an event may lie at 0 or at 2, but not at 2.1.
    if (event.time < 0.0f || event.time > length) {
        return fields_.fail(pointer_to(at, "time"), "an event time lies in the clip, [0, " + std::to_string(length) +
                                                        "] seconds");
    }
    // The slot depends on the name and the kind of argument together, so the argument has to be
    // read first. A method must also be registered before a controller that uses it is loaded.
    event.method_slot = AnimationEvents::method_slot(event.method, event.argument.kind);
    if (event.method_slot >= 0) return true;
    // The load fails either way from here; this only tells a known method with the wrong kind of
    // argument from a name that nobody registered.
    if (AnimationEvents::has_method(event.method)) {
        return fields_.fail(pointer_to(at, "method"), "the event method " + in_quotes(event.method) +
                                                          " is not registered with " +
                                                          describe(event.argument.kind));
    }
    return fields_.fail(pointer_to(at, "method"), "unknown event method " + in_quotes(event.method));
}

bool ControllerReader::read_hooks(const Json& item, const std::string& at, AnimatorState& state) {
    const Json* list = nullptr;
    if (!fields_.read_array(item, at, "hooks", list, Need::Optional)) return false;
    if (list == nullptr) return true;
    const std::string hooks_at = pointer_to(at, "hooks");
    for (std::size_t i = 0; i < list->size(); ++i) {
        AnimatorHook hook;
        if (!read_hook((*list)[i], pointer_to(hooks_at, i), hook)) return false;
        // Added in file order and not sorted, since hooks have no time and their order in the file
        // is the order they run in.
        state.hooks.push_back(std::move(hook));
    }
    return true;
}

bool ControllerReader::read_hook(const Json& item, const std::string& at, AnimatorHook& hook) {
    if (!fields_.check_object(item, at, {"hook", "int", "float", "string"}) ||
        !fields_.read(item, at, "hook", hook.name, Need::Required) || !read_argument(item, at, hook.argument)) {
        return false;
    }
    // Unlike an event method, a hook is found by name alone and has one kind of argument, which is
    // compared in a second step.
    hook.slot = AnimationEvents::hook_slot(hook.name);
    // Has to come before the question for the argument kind, which needs a valid slot.
    if (hook.slot < 0) return fields_.fail(pointer_to(at, "hook"), "unknown hook " + in_quotes(hook.name));
    const ArgumentKind wanted = AnimationEvents::hook_argument(hook.slot);
    if (wanted != hook.argument.kind) {
        // Points at the whole hook rather than at one field, because the mistake may be an
        // argument that is absent.
        return fields_.fail(at, "the hook " + in_quotes(hook.name) + " takes " + describe(wanted) + ", not " +
                                    describe(hook.argument.kind));
    }
    return true;
}

// Shared by events and hooks. The key that is present decides the kind, and the callers then
// compare that kind with what the method or hook accepts.
bool ControllerReader::read_argument(const Json& item, const std::string& at, EventArgument& argument) {
    // Each contains counts as 0 or 1, so an item with both "int" and "string" gives 2 and is
    // refused rather than having one of them silently ignored.
    const int given = static_cast<int>(item.contains("int")) + static_cast<int>(item.contains("float")) +
                      static_cast<int>(item.contains("string"));
    if (given > 1) return fields_.fail(at, "give at most one argument: \"int\", \"float\" or \"string\"");
    if (item.contains("int")) {
        argument.kind = ArgumentKind::Int;
        return fields_.read(item, at, "int", argument.int_value, Need::Required, value_range);
    }
    if (item.contains("float")) {
        argument.kind = ArgumentKind::Float;
        return fields_.read(item, at, "float", argument.float_value, Need::Required, value_range);
    }
    if (item.contains("string")) {
        argument.kind = ArgumentKind::String;
        return fields_.read(item, at, "string", argument.string_value, Need::Required);
    }
    // With none of the three keys the argument stays as it was constructed, which is how an event
    // or hook without an argument is written.
    return true;
}

// Serves a state's "transitions" and a layer's "any_state" alike: `key` names the list and
// `origin` selects the rules. The order of the file is kept, because it is the order in which
// transitions are tried.
bool ControllerReader::read_transitions(const Json& item, const std::string& at, std::string_view key,
                                        const AnimatorLayer& layer, Origin origin,
                                        std::vector<AnimatorTransition>& out) {
    const Json* list = nullptr;
    if (!fields_.read_array(item, at, key, list, Need::Optional)) return false;
    if (list == nullptr) return true;
    const std::string list_at = pointer_to(at, key);
    for (std::size_t i = 0; i < list->size(); ++i) {
        AnimatorTransition transition;
        if (!read_transition((*list)[i], pointer_to(list_at, i), layer, origin, transition)) return false;
        out.push_back(std::move(transition));
    }
    return true;
}

// Resolves the target and the conditions to indices and makes sure the transition has something to
// wait for. The state names of the layer must be complete by now.
bool ControllerReader::read_transition(const Json& item, const std::string& at, const AnimatorLayer& layer,
                                       Origin origin, AnimatorTransition& transition) {
    // An exit time is accepted only on a transition that belongs to a state, and can_reenter only
    // on one from any state.
    const bool fields_fit = origin == Origin::State
                                ? fields_.check_object(item, at, {"to", "conditions", "exit_time", "blend"})
                                : fields_.check_object(item, at, {"to", "conditions", "can_reenter", "blend"});
    // A failed field check skips the reads after it, so the first problem stays the one reported.
    // Reading can_reenter for both origins is harmless, since the check has already refused it on
    // a state's transition.
    if (!fields_fit || !find_state(item, at, "to", layer, transition.to) ||
        !fields_.read(item, at, "can_reenter", transition.can_reenter, Need::Optional) ||
        !fields_.read(item, at, "blend", transition.blend_seconds, Need::Optional, blend_range)) {
        return false;
    }
    if (item.contains("exit_time")) {
        // A flag of its own is needed because 0 is a valid exit time and could not be told from a
        // missing one.
        transition.has_exit_time = true;
        if (!fields_.read(item, at, "exit_time", transition.exit_time, Need::Required, exit_time_range)) return false;
    }
    const Json* list = nullptr;
    if (!fields_.read_array(item, at, "conditions", list, Need::Optional)) return false;
    const std::string conditions_at = pointer_to(at, "conditions");
    // The list is null when the transition has no "conditions", and the loop is then skipped;
    // whether that is acceptable is decided below.
    for (std::size_t i = 0; list != nullptr && i < list->size(); ++i) {
        AnimatorCondition condition;
        if (!read_condition((*list)[i], pointer_to(conditions_at, i), condition)) return false;
        transition.conditions.push_back(condition);
    }
    // All conditions must hold, and an empty list holds at every moment. No exit time can stand in
    // for them here, as that field is refused for this origin.
    if (origin == Origin::AnyState && transition.conditions.empty()) {
        return fields_.fail(at, "a transition from any state needs conditions");
    }
    // An exit time alone is enough for a state's transition, for example to go on to the next
    // state when a clip ends.
    if (transition.conditions.empty() && !transition.has_exit_time) {
        return fields_.fail(at, "a transition needs conditions, an exit time or both");
    }
    return true;
}

// Finds the parameter first, because its type decides which comparisons the condition may use.
bool ControllerReader::read_condition(const Json& item, const std::string& at, AnimatorCondition& condition) {
    if (!fields_.check_object(item, at, {"parameter", "greater", "less", "equals", "not_equal", "is"}) ||
        !find_parameter(item, at, "parameter", condition.parameter)) {
        return false;
    }
    const AnimatorParameter& parameter = controller_.parameters[static_cast<std::size_t>(condition.parameter)];
    // Copied from the parameter, so the condition itself tells which of its two thresholds counts.
    condition.type = parameter.type;
    return read_comparison(item, at, parameter, condition);
}

// Translates the one comparison key into a mode and, for numbers, a threshold. A key that does not
// suit the parameter's type is an error, so mode and type always match in a condition that passes.
bool ControllerReader::read_comparison(const Json& item, const std::string& at, const AnimatorParameter& parameter,
                                       AnimatorCondition& condition) {
    // Gathers every key except "parameter"; what remains has to be exactly one comparison, or
    // nothing for a trigger.
    std::vector<std::string> operators;
    for (const auto& member : item.items()) {
        if (member.key() != "parameter") operators.push_back(member.key());
    }
    const auto fits = [&](std::initializer_list<std::string_view> allowed, const char* choices) {
        // Two comparisons in one condition are refused: "greater": 1 beside "less": 5 gives two
        // operators. Such a range is written as two conditions on the same parameter, which both
        // have to hold.
        if (operators.size() == 1 && std::find(allowed.begin(), allowed.end(), operators[0]) != allowed.end()) {
            return true;
        }
        return fields_.fail(at, "compare the " + std::string(type_name(parameter.type)) + " parameter " +
                                    in_quotes(parameter.name) + " with " + choices);
    };
    switch (parameter.type) {
        case ParameterType::Trigger:
            condition.mode = ConditionMode::IsTrue;
            // A trigger is tested only for being set, so naming it is the whole condition.
            return operators.empty() || fields_.fail(at, "a trigger condition takes no comparison");
        case ParameterType::Bool: {
            bool wanted = true;
            if (!fits({"is"}, "\"is\"") || !fields_.read(item, at, "is", wanted, Need::Required)) return false;
            // The wanted value goes into the mode and not into a threshold: "is": false becomes
            // IsFalse.
            condition.mode = wanted ? ConditionMode::IsTrue : ConditionMode::IsFalse;
            return true;
        }
        case ParameterType::Float:
            if (!fits({"greater", "less"}, "one of \"greater\", \"less\"")) return false;
            // fits has left only the two permitted keys, so whatever is not "greater" is "less". A
            // new operator needs a branch here as well as a place in the list above.
            condition.mode = operators[0] == "greater" ? ConditionMode::Greater : ConditionMode::Less;
            return fields_.read(item, at, operators[0], condition.threshold, Need::Required, value_range);
        case ParameterType::Int:
            if (!fits({"greater", "less", "equals", "not_equal"},
                      "one of \"greater\", \"less\", \"equals\", \"not_equal\"")) {
                return false;
            }
            condition.mode = operators[0] == "greater"  ? ConditionMode::Greater
                             : operators[0] == "less"   ? ConditionMode::Less
                             : operators[0] == "equals" ? ConditionMode::Equals
                                                        : ConditionMode::NotEqual;
            // Integers have their own threshold field, so equality is tested without rounding
            // through a float.
            return fields_.read(item, at, operators[0], condition.int_threshold, Need::Required, value_range);
    }
    return true;
}

// Looks up the name stored under `key` among this controller's parameters and gives its position
// in the vector, not its program-wide number. `index` changes only on success.
bool ControllerReader::find_parameter(const Json& item, const std::string& at, std::string_view key, int& index) {
    std::string name;
    if (!fields_.read(item, at, key, name, Need::Required)) return false;
    const auto& parameters = controller_.parameters;
    const auto found = std::find_if(parameters.begin(), parameters.end(),
                                    [&](const AnimatorParameter& parameter) { return parameter.name == name; });
    // A name with a number in the program-wide table is still unknown here unless this file
    // declares it.
    if (found == parameters.end()) return fields_.fail(pointer_to(at, key), "unknown parameter " + in_quotes(name));
    index = static_cast<int>(found - parameters.begin());
    return true;
}

// Searches one layer only, so a transition or an entry cannot lead into another layer. The
// position found is the state index: the third state of the layer gives 2.
bool ControllerReader::find_state(const Json& item, const std::string& at, std::string_view key,
                                  const AnimatorLayer& layer, int& index) {
    std::string name;
    if (!fields_.read(item, at, key, name, Need::Required)) return false;
    const auto& states = layer.states;
    const auto found =
        std::find_if(states.begin(), states.end(), [&](const AnimatorState& state) { return state.name == name; });
    if (found == states.end()) {
        return fields_.fail(pointer_to(at, key),
                            "unknown state " + in_quotes(name) + " in layer " + in_quotes(layer.name));
    }
    index = static_cast<int>(found - states.begin());
    return true;
}

// Only once the whole layer is read is it known what leads into each state.
// The events are walked as the file lists them, for their pointers.
bool ControllerReader::check_once_per_play(const Json& states, const std::string& at, const AnimatorLayer& layer) {
    for (std::size_t s = 0; s < layer.states.size(); ++s) {
        // Read from the JSON and not from the finished state, whose events have been sorted by
        // time: the event at index 0 there may be the third in the file, and the pointer would
        // name the wrong one.
        const auto found = states[s].find("events");
        if (found == states[s].end()) continue;
        // Starts empty for each state, so different states may carry the same method; only a
        // repeat within one state counts.
        std::vector<std::string> seen;
        for (std::size_t e = 0; e < found->size(); ++e) {
            // Needs no check, because read_event has already required a "method" string in every
            // event of the layer.
            const std::string method = (*found)[e]["method"].get<std::string>();
            const std::vector<std::string>* triggers = AnimationEvents::play_triggers(method);
            // Null means the method is not tied to triggers, so it may come as often as the clip
            // likes.
            if (triggers == nullptr) continue;
            std::string problem = once_per_play_problem(layer, static_cast<int>(s), *triggers);
            // Asked only when the state itself is in order, so a problem with the state is
            // reported ahead of a repeated event.
            if (problem.empty() && std::find(seen.begin(), seen.end(), method) != seen.end()) {
                problem = "the state carries it a second time, and each play of the clip would answer it twice";
            }
            if (!problem.empty()) {
                std::string started_by;
                // Joins the triggers for the message: two of them read as 'Attack' or 'Bite', a
                // single one stands alone.
                for (const std::string& trigger : *triggers) started_by += (started_by.empty() ? "" : " or ") + in_quotes(trigger);
                return fields_.fail(pointer_to(pointer_to(pointer_to(at, s), "events"), e),
                                    in_quotes(method) + " answers one play of a clip that " + started_by +
                                        " starts, but " + problem);
            }
            seen.push_back(method);
        }
    }
    return true;
}

// Gives the reason why entering or playing this state could bring the event without a fresh
// trigger, or an empty string if there is none. The text completes the caller's sentence after
// "but", hence the small first letter.
std::string ControllerReader::once_per_play_problem(const AnimatorLayer& layer, int state,
                                                    const std::vector<std::string>& triggers) const {
    const AnimatorState& carrier = layer.states[static_cast<std::size_t>(state)];
    if (carrier.loop) return "the state " + in_quotes(carrier.name) + " loops, so it would come at every pass";
    // The entry is ruled out even if each transition into it takes a trigger, since the layer's
    // start plays it without any transition.
    if (state == layer.entry) {
        return "the state " + in_quotes(carrier.name) + " is its layer's entry, played with no trigger at all";
    }
    // Transitions from any state can lead here from anywhere in the layer, so they are held to the
    // same rule as those written in a state.
    for (const AnimatorTransition& transition : layer.any_state) {
        if (transition.to == state && !takes_a_trigger(transition, triggers)) {
            return "a transition from any state leads into " + in_quotes(carrier.name) + " without one of them";
        }
    }
    // Includes the carrier itself, so a transition from the state back into itself needs a trigger
    // too. A state that nothing leads into passes, for it is never entered this way.
    for (const AnimatorState& from : layer.states) {
        for (const AnimatorTransition& transition : from.transitions) {
            if (transition.to == state && !takes_a_trigger(transition, triggers)) {
                return "the transition from " + in_quotes(from.name) + " leads into " + in_quotes(carrier.name) +
                       " without one of them";
            }
        }
    }
    return {};
}

// Taking the transition clears the trigger, so each entry answers one setting of it.
bool ControllerReader::takes_a_trigger(const AnimatorTransition& transition,
                                       const std::vector<std::string>& triggers) const {
    // One matching condition is enough, as all conditions of a transition must hold: "Attack"
    // together with a speed above 1 still needs "Attack". A transition with an exit time and no
    // conditions gives false.
    return std::any_of(transition.conditions.begin(), transition.conditions.end(), [&](const AnimatorCondition& c) {
        const AnimatorParameter& parameter = controller_.parameters[static_cast<std::size_t>(c.parameter)];
        // The type is tested as well as the name, because a bool parameter of the same name would
        // stay set after the transition and let the state be entered again.
        return parameter.type == ParameterType::Trigger &&
               std::find(triggers.begin(), triggers.end(), parameter.name) != triggers.end();
    });
}

}  // namespace

// Parses the text and hands the root to a fresh reader; `file` is used only to name the source and
// in messages. Text that is not valid JSON ends here with the parser's message, before any reader
// exists.
ControllerLoad parse_animator_controller(std::string_view text, std::string_view file) {
    JsonFields document{std::string(file)};
    const std::optional<Json> root = document.parse(text);
    if (!root) return ControllerLoad{nullptr, document.error()};
    // The reader checks every type before it reads, so nothing below should
    // throw; the catch-all keeps that promise should a check be missed.
    try {
        return ControllerReader(std::string(file)).read(*root);
    } catch (const std::exception& error) {
        // Has the layout of file, place and problem, with "/" as the place because an exception
        // does not tell which member it came from.
        return ControllerLoad{nullptr, std::string(file) + ": /: " + error.what()};
    }
}

// Adds only the file access to parse_animator_controller, so text from elsewhere goes through the
// same checks.
ControllerLoad load_animator_controller(const std::filesystem::path& file) {
    const ContentFileRead read = read_content_file(file);
    // A file that cannot be read is reported in the result like any other problem, with a null
    // controller, so callers have a single case to handle.
    if (!read.text) return ControllerLoad{nullptr, file.string() + ": /: " + read.problem};
    return parse_animator_controller(*read.text, file.string());
}

}  // namespace zw
