#pragma once
// A state machine as authored: parameters with defaults, layers with a
// weight and an entry state, states with a clip length, and the transitions,
// events and hooks of each. Built and validated once by the loader
// (controller_loader.h), then shared read-only by every animator that uses
// it; all cross-references are indices, so running it compares no strings.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/event_argument.h"

namespace zw {

enum class ParameterType : std::uint8_t { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    int name_id = -1;  // animator_name_id(name)
    ParameterType type = ParameterType::Float;
    float default_float = 0.0f;
    int default_int = 0;
    bool default_bool = false;  // bool parameters only; triggers start clear
};

// Greater and Less compare floats and integers; Equals and NotEqual
// integers; IsTrue and IsFalse booleans; a trigger is tested with IsTrue.
enum class ConditionMode : std::uint8_t { Greater, Less, Equals, NotEqual, IsTrue, IsFalse };

struct AnimatorCondition {
    int parameter = 0;  // index in AnimatorController::parameters
    ParameterType type = ParameterType::Float;
    ConditionMode mode = ConditionMode::IsTrue;
    float threshold = 0.0f;  // float parameters
    int int_threshold = 0;   // integer parameters
};

struct AnimatorTransition {
    int to = 0;  // state index in the same layer
    std::vector<AnimatorCondition> conditions;  // all must hold
    bool has_exit_time = false;
    float exit_time = 0.0f;    // in clip lengths: 1 is the end of the first pass
    bool can_reenter = false;  // from any state: may restart the state it leads to
    // Seconds the figure's pose takes to fade from the old state's clip to
    // the new one's. Only the front end reads it: the game's timing is the
    // states' and the exit times', which a fade never changes.
    float blend_seconds = 0.0f;
};

struct AnimatorEvent {
    float time = 0.0f;  // seconds into the clip
    std::string method;
    int method_slot = -1;  // AnimationEvents::method_slot
    EventArgument argument;
};

struct AnimatorHook {
    std::string name;
    int slot = -1;  // AnimationEvents::hook_slot
    EventArgument argument;
};

struct AnimatorState {
    std::string name;
    float length = 1.0f;  // seconds of clip
    bool loop = false;
    float speed = 1.0f;
    int speed_parameter = -1;           // a float parameter that multiplies `speed`
    std::vector<AnimatorEvent> events;  // in clip-time order
    std::vector<AnimatorHook> hooks;    // run on entering, in file order
    std::vector<AnimatorTransition> transitions;  // in the order they are tried
};

struct AnimatorLayer {
    std::string name;
    float weight = 1.0f;
    int entry = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> any_state;  // tried before the current state's own
};

class AnimatorController {
public:
    std::string source;  // the file it came from, for messages
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;

    // Call once the parameters are final.
    void index_parameters();
    // Index in `parameters` of a program-wide name id, or -1.
    int parameter_index(int name_id) const {
        if (name_id < 0 || name_id >= static_cast<int>(index_of_name_.size())) return -1;
        return index_of_name_[static_cast<std::size_t>(name_id)];
    }
    int parameter_index(std::string_view name) const;
    int layer_index(std::string_view name) const;
    int state_index(int layer, std::string_view name) const;

private:
    std::vector<int> index_of_name_;
};

}  // namespace zw
