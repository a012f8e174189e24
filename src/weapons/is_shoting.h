#pragma once
// The fire area of the on-screen controls. Every touch that enters it, and
// every touch that leaves it, flips the player's fire control, so enter and
// leave in turn mean fire on, fire off.
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace zw {

class PlayerMove;

class is_shoting : public Cloneable<is_shoting> {
public:
    void on_create() override;

private:
    void flip_fire();

    Ref<PlayerMove> pm;
};

}  // namespace zw
