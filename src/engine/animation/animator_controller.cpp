/*
 * Turns names into the indices a running animator works with: a table built once answers for
 * parameters, while layers and states are searched by name, and -1 means not found.
 */
#include "engine/animation/animator_controller.h"

#include <algorithm>

#include "engine/animation/animator_names.h"

namespace zw {

void AnimatorController::index_parameters() {
    int largest = -1;
    for (const AnimatorParameter& parameter : parameters) largest = std::max(largest, parameter.name_id);
    // One slot for each id up to the largest, -1 where this controller has no such parameter: ids
    // 4 and 7 give eight slots, with 0 in slot 4 and 1 in slot 7.
    index_of_name_.assign(static_cast<std::size_t>(largest + 1), -1);
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        index_of_name_[static_cast<std::size_t>(parameters[i].name_id)] = static_cast<int>(i);
    }
}

int AnimatorController::parameter_index(std::string_view name) const {
    return parameter_index(find_animator_name_id(name));
}

int AnimatorController::layer_index(std::string_view name) const {
    for (std::size_t i = 0; i < layers.size(); ++i) {
        if (layers[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::state_index(int layer, std::string_view name) const {
    if (layer < 0 || layer >= static_cast<int>(layers.size())) return -1;
    const auto& states = layers[static_cast<std::size_t>(layer)].states;
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace zw
