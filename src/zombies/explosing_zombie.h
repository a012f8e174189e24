#pragma once
// A zombie that chases and bites like a plain one, but dies in place: no
// ragdoll, no drop; its death clip bursts it into a toxic puddle, and only
// then does it go back to the pool. Until that moment it still counts as
// alive for its wave.
#include "zombies/zombies.h"

namespace zw {

class ExplosingZombie : public Cloneable<ExplosingZombie, Zombies> {
public:
    static constexpr float puddle_tilt = -90.0f;  // lays the puddle flat on the ground

    Ref<ParticleSystem> ps_toxic;
    Ref<GameObject> prefab_toxic_water;  // carries a ToxicTrigger

    static void register_animation_events();

    void Death(int force) override;
    void DeathFromExplosion(int force, Transform& barrel, float radius) override;
    // Replaces the base switch-off: sound and state are left to the next
    // switch-on.
    void on_disable() override;
    void remap_clone_links(const CloneMap& map) override;

private:
    void DeathAnim_End();
    void inst_toxic_water();
    void burst(const char* cause);
};

}  // namespace zw
