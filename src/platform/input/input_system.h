#pragma once
// Puts Input into the world's frame. It samples at the start of the frame,
// before the physics steps, so components and routines of one frame all read
// one state.
#include "platform/input/input.h"
#include "platform/scene/world_system.h"

namespace zw {

class InputSystem final : public WorldSystem {
public:
    Input& input() { return input_; }
    const Input& input() const { return input_; }

    void begin_frame() override { input_.begin_frame(); }

private:
    Input input_;
};

}  // namespace zw
