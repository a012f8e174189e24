#pragma once
// An explosive barrel in the arena. It takes a number of hits (a shot or a
// flame particle one each, a zombie's bullet two, a blast five) and then
// explodes once: every zombie body part within its radius and out of cover
// takes damage that grows with the wave, and barrels within reach go off
// at once, so barrels chain. Afterwards it burns on as an inert obstacle.
#include "engine/physics/layers.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace zw {

class AudioSource;
class Collider;
class ParticleSystem;

class BarellExpl : public Cloneable<BarellExpl> {
public:
    static constexpr int intact_hits = 5;
    // What one blast takes from a barrel: any blast sets it off.
    static constexpr int blast_hits = 5;
    static constexpr int damage_per_wave = 100;

    int hits = intact_hits;
    Ref<ParticleSystem> expl_ps;
    Ref<ParticleSystem> fire;
    int force = 0;
    LayerMask lm = 0;             // layers that give cover
    LayerMask layer_overlap = 0;  // layers the blast reaches
    float radiusover = 0.0f;

    static constexpr const char* barrel = "Barrel";
    static constexpr const char* enemy = "Enemy";
    static constexpr const char* obstacles = "Obstacles";
    static constexpr const char* attack_collider = "AttackCollider";

    void on_create() override;
    // Wears the barrel down by `hit`; the hit that brings it to 0 or below
    // sets it off. An exploded barrel ignores every hit.
    void DoHit(int hit);
    void Explosion(GameObject& istochnic);

    void remap_clone_links(const CloneMap& map) override;

private:
    void blast(Collider& reached);

    Ref<AudioSource> a_s;
};

}  // namespace zw
