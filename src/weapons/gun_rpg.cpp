#include "weapons/gun_rpg.h"

#include "engine/effects/particle_system.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/world.h"
#include "player/player_move.h"
#include "weapons/rpg_rocket.h"

namespace zw {

// Putting the launcher away stops the reload that would have shown the
// loaded rocket again; a launcher drawn again is loaded.
void GunRPG::on_enable() {
    Guns::on_enable();
    if (rocket) rocket->set_active(true);
}

// No tracer, no launcher sound and no spread: the rocket carries its own.
void GunRPG::Shot() {
    if (shot_ps) shot_ps->play();
    if (rocket && rocket_prefab) {
        const Transform& pose = rocket->transform();
        GameObject& flying = world().instantiate(*rocket_prefab, pose.position(), pose.rotation());
        if (auto* launched = flying.get_component<RPGRocket>()) launched->damage = Damage;
    }
    start_routine(Rocket_CD());
    pm->shhot = false;
}

Routine GunRPG::Rocket_CD() {
    if (rocket) rocket->set_active(false);
    co_await wait_seconds(time_betwen_shoots);
    if (rocket) rocket->set_active(true);
}

void GunRPG::remap_clone_links(const CloneMap& map) {
    Guns::remap_clone_links(map);
    map(rocket);
}

}  // namespace zw
