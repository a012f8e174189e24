/*
 * Turns trigger contacts into a flag on the zombie, true on entering and false on leaving; an
 * object that carries no Zombies component itself, such as a plain obstacle, is ignored.
 */
#include "zombies/player_attack_collider.h"

#include "engine/physics/collider.h"
#include "engine/scene/clone_map.h"
#include "player/player_move.h"
#include "zombies/zombies.h"

namespace zw {

void PlayerAttackCollider::on_trigger_enter(Collider& other) {
    if (Zombies* zombie = other.game_object().get_component<Zombies>()) zombie->IN_PLAYER_ATTACK_COLLIDER(true);
}

void PlayerAttackCollider::on_trigger_leave(Collider& other) {
    if (Zombies* zombie = other.game_object().get_component<Zombies>()) zombie->IN_PLAYER_ATTACK_COLLIDER(false);
}

void PlayerAttackCollider::remap_clone_links(const CloneMap& map) { map(pm); }

}  // namespace zw
