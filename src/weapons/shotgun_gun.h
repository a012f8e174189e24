#pragma once
// The shotgun: one request fires five pellets, each with a spread of its
// own that starts wide (four degrees of amplitude from the first shot) but
// never goes beyond `max_razbros`.
#include "weapons/guns.h"

namespace zw {

class ShotgunGun : public Cloneable<ShotgunGun, Guns> {
public:
    static constexpr int pellets = 5;
    static constexpr float first_shot_amplitude = 4.0f;

    void Shot() override;
};

}  // namespace zw
