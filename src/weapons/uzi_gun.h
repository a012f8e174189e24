#pragma once
// The twin uzis: two barrels, each with its own laser beam, fire point and
// sound. One request fires one ray from each beam, with independent spread,
// and heats the pair as one request.
#include <vector>

#include "weapons/guns.h"

namespace zw {

class UziGun : public Cloneable<UziGun, Guns> {
public:
    static constexpr int barrel_count = 2;

    std::vector<Ref<Transform>> fire_emptys_uzi = std::vector<Ref<Transform>>(barrel_count);
    std::vector<Ref<Transform>> capsuls = std::vector<Ref<Transform>>(barrel_count);
    std::vector<Ref<Renderer>> mrs_capsulse = std::vector<Ref<Renderer>>(barrel_count);
    std::vector<Ref<AudioSource>> a_s_;

    void on_start() override;
    void on_enable() override;
    void CastLaser(bool is_cast) override;
    void Raycast_Laser() override;
    void Shot() override;

    void remap_clone_links(const CloneMap& map) override;

private:
    void show_beams(bool on);
    static void play_shot_sound(const Ref<AudioSource>& sound);
};

}  // namespace zw
