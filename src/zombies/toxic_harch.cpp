#include "zombies/toxic_harch.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "player/player_move.h"

namespace zw {

void ToxicHarch::on_start() {
    rg_ = game_object().get_component<Rigidbody>();
    if (rg_) rg_->set_velocity(transform().forward() * speed);
}

// The climb or fall speed, read as degrees, tilts the drop: nose up while it
// rises, down as it falls.
void ToxicHarch::on_physics_step() {
    if (!rg_ || !tr) return;
    const Vector3 euler = tr->rotation().euler_angles();
    tr->set_rotation(Quaternion::euler(rg_->velocity().y, euler.y, euler.z));
}

// Only the first contact counts, also when two come in the same step.
void ToxicHarch::on_trigger_enter(Collider& other) {
    if (game_object().is_destroy_pending()) return;
    if (other.game_object().tag() == hash_collider_bullet && pm) {
        pm->GetDamaged(damage, angle);
        pm->IncreaseDeclerationFromHarch();
    }
    world().destroy(game_object());
}

void ToxicHarch::remap_clone_links(const CloneMap& map) { map(tr); }

}  // namespace zw
