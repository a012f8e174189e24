/*
 * Brackets the frame's input sampling with two calls to the world's session witness; without a
 * world or a witness, sampling runs alone.
 */
#include "engine/input/input_system.h"

#include "engine/replay/session_witness.h"
#include "engine/scene/world.h"

namespace zw {

void InputSystem::begin_frame() {
    SessionWitness* witness = world_ != nullptr ? world_->witness() : nullptr;
    if (witness != nullptr) witness->sampling_begins();
    input_.begin_frame();
    if (witness != nullptr) witness->input_sampled(input_.current_frame());
}

}  // namespace zw
