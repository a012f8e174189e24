#pragma once
// The minigun: one ray per request, always from the minigun's own position,
// while the muzzle flash and the fire point move round its four barrels.
#include <vector>

#include "weapons/guns.h"

namespace zw {

class MinigunGun : public Cloneable<MinigunGun, Guns> {
public:
    static constexpr int barrel_count = 4;

    std::vector<Ref<ParticleSystem>> shots_ps = std::vector<Ref<ParticleSystem>>(barrel_count);
    std::vector<Ref<Transform>> fire_emptys = std::vector<Ref<Transform>>(barrel_count);

    void on_start() override;
    void Shot() override;

    int next_barrel() const { return dulo; }

    void remap_clone_links(const CloneMap& map) override;

private:
    int dulo = 0;
};

}  // namespace zw
