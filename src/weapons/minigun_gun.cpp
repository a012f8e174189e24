/*
 * Fires the minigun's single ray while stepping through its barrels. The base class still decides
 * when Shot runs; `dulo` picks the flash and fire point for that shot and moves on afterwards.
 */
#include "weapons/minigun_gun.h"

#include "manager/game_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/effects/particle_system.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/world.h"
#include "player/player_move.h"

namespace zw {

void MinigunGun::on_start() {
    Guns::on_start();
    dulo = 0;
}

// Shots overlap rather than restart one another, as a minigun's do.
void MinigunGun::Shot() {
    // One index serves both lists, so `fire_emptys` must be at least as long as `shots_ps`, whose
    // size sets the wrap.
    const auto turn = static_cast<std::size_t>(dulo);
    if (shots_ps[turn]) shots_ps[turn]->play();
    pm->shhot = false;
    if (bullet_ps) bullet_ps->play();
    if (a_s && a_s->clip && GameManager::audio_in_game) a_s->play_one_shot(*a_s->clip);
    const float c = spread_at_shot();
    const Vector2 first = world().random().inside_unit_circle();
    const Vector2 second = world().random().inside_unit_circle();
    Vector3 direction = transform().forward();
    if (fire_emptys[turn]) direction = spread_direction(*fire_emptys[turn], c * first.x, c * second.y);
    send_along(shots_ps[turn], direction);
    send_along(bullet_ps, direction);
    fire_ray(direction);
    dulo += 1;
    // With four flashes the turns run 0, 1, 2, 3, 0.
    if (dulo == static_cast<int>(shots_ps.size())) dulo = 0;
}

void MinigunGun::remap_clone_links(const CloneMap& map) {
    Guns::remap_clone_links(map);
    for (Ref<ParticleSystem>& flash : shots_ps) map(flash);
    for (Ref<Transform>& point : fire_emptys) map(point);
}

}  // namespace zw
