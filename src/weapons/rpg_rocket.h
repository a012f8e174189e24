#pragma once
// A flying rocket. It flies straight from its launch and explodes on the
// first thing its trigger volume meets: zombie body parts within its radius
// and out of cover take its damage, barrels within it go off. One that meets
// nothing is removed after five seconds without a blast. Either way its
// smoke trail is left behind to fade.
#include "engine/physics/layers.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace zw {

class AudioSource;
class Collider;
class ParticleSystem;
class Rigidbody;

class RPGRocket : public Cloneable<RPGRocket> {
public:
    static constexpr double lifetime_seconds = 5.0;

    float force = 0.0f;  // launch speed, metres per second
    Ref<GameObject> ps;  // the smoke trail, a child of the rocket
    Ref<GameObject> ps_explosion;  // a template
    int force_expl = 0;
    LayerMask lm = 0;          // layers that give cover
    LayerMask lm_overlap = 0;  // layers the blast reaches
    float radiusover = 0.0f;
    float damage = 0.0f;
    Ref<GameObject> rocket_sound_expl;  // a template carrying a RocketSoundPlay

    static constexpr const char* barrel = "Barrel";
    static constexpr const char* enemy = "Enemy";
    static constexpr const char* obstacles = "Obstacles";
    static constexpr const char* attack_collider = "AttackCollider";

    void on_create() override;
    void on_trigger_enter(Collider& other) override;
    void Explosion();

    void remap_clone_links(const CloneMap& map) override;

private:
    Routine lifetime();
    void blast(Collider& reached);
    void remove();

    Ref<Rigidbody> rg;
    Ref<ParticleSystem> ps_smoke;
    Ref<AudioSource> a_s;
    bool gone = false;
};

}  // namespace zw
