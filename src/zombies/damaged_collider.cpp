/*
 * Multiplies damage by the part's factor and forwards it: 10 at factor 2 arrives as 20. Force,
 * barrel and radius pass unscaled; without a linked zombie the hit is dropped.
 */
#include "zombies/damaged_collider.h"

#include "engine/scene/clone_map.h"
#include "zombies/zombies.h"

namespace zw {

void DamagedCollider::SetDamage(float damage, int force) {
    if (zomb_script) zomb_script->GetDamage(multiple_heat_damage * damage, force);
}

void DamagedCollider::SetDamage(float damage, int force, Transform& barrel_transf, float radius) {
    if (zomb_script) zomb_script->GetDamage(multiple_heat_damage * damage, force, barrel_transf, radius);
}

void DamagedCollider::remap_clone_links(const CloneMap& map) { map(zomb_script); }

}  // namespace zw
