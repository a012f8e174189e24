#pragma once
// The flamethrower: no rays and no laser. While fire is held and it is not
// overheated it keeps its flame and its sound going; the flame's particles
// set the zombies they touch burning and wear barrels down. Its heating and
// cooling run twice over from the first draw, so it heats twice as fast as
// its rate says, and a fire-rate perk does nothing to it.
#include "weapons/guns.h"

namespace zw {

class FlameTrow : public Cloneable<FlameTrow, Guns> {
public:
    Ref<ParticleSystem> ps;
    static constexpr const char* zombie = "Zombie";
    static constexpr const char* barrel = "Barrel";

    void on_start() override;
    void on_physics_step() override {}
    void on_frame() override;
    void WhatHit(const RaycastHit&) override {}
    void IncreseSpeedShoting() override {}
    void on_particle_collision(GameObject& struck) override;

    void remap_clone_links(const CloneMap& map) override;

private:
    bool keep_flame(bool firing);
};

}  // namespace zw
