/*
 * Gives each sample a copy of the scripted axes and keys, leaving the script's state intact.
 */
#include "engine/input/scripted_input_provider.h"

namespace zw {

void ScriptedInputProvider::set_axis(std::string_view name, float value) {
    axes_.insert_or_assign(std::string(name), value);
}

void ScriptedInputProvider::sample(InputFrame& frame) {
    frame.axes = axes_;
    frame.held_keys = held_;
}

}  // namespace zw
