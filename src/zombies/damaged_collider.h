#pragma once
// A hit box of a zombie (its object tagged "Enemy"): scales the damage of a
// shot or an explosion by the body part's multiplier, so a head counts more
// than a leg, and hands it to the zombie.
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace zw {

class Transform;
class Zombies;

class DamagedCollider : public Cloneable<DamagedCollider> {
public:
    Ref<Zombies> zomb_script;
    float multiple_heat_damage = 1.0f;

    // A gunshot struck this part.
    void SetDamage(float damage, int force);
    // An explosion reached this part; one blast calls this once per hit box inside it.
    void SetDamage(float damage, int force, Transform& barrel_transf, float radius);

    void remap_clone_links(const CloneMap& map) override;
};

}  // namespace zw
