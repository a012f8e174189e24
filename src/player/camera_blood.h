#pragma once
// The blood at the screen's edges and corners that shows from which side a
// hit came. Each group is a set of effects played together.
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace zw {

class ParticleSystem;

class CameraBlood : public Cloneable<CameraBlood> {
public:
    using Massiv = std::vector<Ref<ParticleSystem>>;

    Massiv top_blood = Massiv(3);
    Massiv bottom_blood = Massiv(3);
    Massiv right_blood = Massiv(3);
    Massiv left_blood = Massiv(3);
    Massiv left_top_blood = Massiv(2);
    Massiv left_bottom_blood = Massiv(2);
    Massiv right_top_blood = Massiv(2);
    Massiv right_bottom_blood = Massiv(2);

    // Plays the group for a hit angle: the signed angle in degrees, in
    // [-180, 180], from the player's facing to the attacker's facing. A hit
    // head-on (about ±180) bleeds at the top; exactly 0 and angles beyond
    // ±180 show nothing.
    void FindNeededMassiv(float angle);
    // The group FindNeededMassiv plays for `angle`, or null.
    const Massiv* group_for(float angle) const;

    void remap_clone_links(const CloneMap& map) override;

private:
    void PlayMassiv(const Massiv& massiv_to_play);
};

}  // namespace zw
