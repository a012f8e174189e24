#include "zombies/toxic_trigger.h"

#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "player/player_move.h"

namespace zw {

void ToxicTrigger::on_start() { start_routine(Lifetime()); }

void ToxicTrigger::on_trigger_enter(Collider& other) {
    if (other.game_object().tag() != hash_player_ || in_trig_) return;
    in_trig_ = true;
    if (pm) pm->IncreaseCountDeclerationFromToxicTrigger();
}

void ToxicTrigger::on_trigger_leave(Collider& other) {
    if (other.game_object().tag() == hash_player_) player_leaves();
}

// A puddle gives back its source once: our volumes also report a leave when
// they go away, and a dried-up puddle has given it back already.
void ToxicTrigger::player_leaves() {
    if (!in_trig_) return;
    in_trig_ = false;
    if (pm) pm->DecreaseCountDeclerationFromToxicTrigger();
}

Routine ToxicTrigger::Lifetime() {
    co_await wait_seconds(life_seconds);
    player_leaves();
    world().destroy(game_object());
}

}  // namespace zw
