#include "weapons/flame_trow.h"

#include "manager/game_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/effects/particle_system.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/game_object.h"
#include "engine/ui/progress_bar.h"
#include "player/player_move.h"
#include "weapons/barell_expl.h"
#include "zombies/zombies.h"

namespace zw {

// Replaces the base set-up, which came after the first switch-on: that one
// has started a pair of heating routines already, and these are a second.
void FlameTrow::on_start() {
    a_s = game_object().get_component<AudioSource>();
    if (pm) pm->is_cast_laser = false;
    time_no_shoot = 1.0f;
    start_routine(Freeze());
    start_routine(Hot());
    if (pbp) {
        pbp->current = 0.0f;
        pbp->maximum = top_temperature;
    }
}

// The fire panel alone lights the flame; the aim stick plays no part.
void FlameTrow::on_frame() {
    if (pm) {
        const bool firing = keep_flame(pm->is_shhot && !peregrev);
        pm->is_cast_laser = firing;
        pm->shhot = firing;
    }
    Guns::on_frame();
}

bool FlameTrow::keep_flame(bool firing) {
    if (!firing) {
        if (ps && ps->is_emitting()) ps->stop();
        if (a_s && a_s->is_playing()) a_s->stop();
        return false;
    }
    if (ps && !ps->is_emitting()) ps->play();
    if (a_s && !a_s->is_playing() && GameManager::audio_in_game) a_s->play();
    return true;
}

// Zombies catch fire through their own objects, not their body parts.
void FlameTrow::on_particle_collision(GameObject& struck) {
    if (struck.compare_tag(zombie)) {
        if (auto* burning = struck.get_component<Zombies>()) burning->CheckFire(Damage);
    } else if (struck.compare_tag(barrel)) {
        if (auto* worn = struck.get_component<BarellExpl>()) worn->DoHit(1);
    }
}

void FlameTrow::remap_clone_links(const CloneMap& map) {
    Guns::remap_clone_links(map);
    map(ps);
}

}  // namespace zw
