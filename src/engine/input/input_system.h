#pragma once
// Puts Input into the world's frame. It samples at the start of the frame,
// before the physics steps, so components and routines of one frame all read
// one state. The world's session witness hears the sampling and its result.
#include "engine/input/input.h"
#include "engine/scene/world_system.h"

namespace zw {

class InputSystem final : public WorldSystem {
public:
    Input& input() { return input_; }
    const Input& input() const { return input_; }

    void attach(World& world) override { world_ = &world; }
    void begin_frame() override;

private:
    Input input_;
    World* world_ = nullptr;
};

}  // namespace zw
