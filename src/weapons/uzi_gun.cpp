#include "weapons/uzi_gun.h"

#include "manager/game_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/effects/particle_system.h"
#include "engine/physics/physics_system.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/world.h"
#include "engine/visibility/renderer.h"
#include "player/player_move.h"

namespace zw {

void UziGun::on_start() {
    Guns::on_start();
    // The base class hides just its own renderer, so the barrel beams have to be hidden here as
    // well.
    show_beams(false);
}

void UziGun::on_enable() {
    Guns::on_enable();
    show_beams(false);
}

// The base beam on the uzis' own object stays hidden: each barrel shows its own.
void UziGun::CastLaser(bool is_cast) {
    // The base version is not called, as it would switch the hidden beam on.
    show_beams(is_cast);
    if (is_cast) Raycast_Laser();
}

void UziGun::Raycast_Laser() {
    PhysicsSystem* physics = world().system<PhysicsSystem>();
    for (const Ref<Transform>& beam : capsuls) {
        if (!beam) continue;
        // Each beam is measured from its own position, so one can stop at a near wall while the
        // other runs to full range.
        float length = laser_dist * shot_range;
        if (physics != nullptr) {
            if (auto hit = physics->raycast(beam->position(), beam->forward(), shot_range)) length = hit->distance * laser_dist;
        }
        const Vector3 scale = beam->local_scale();
        beam->set_local_scale(Vector3{scale.x, scale.y, length});
    }
    // Kept outside the loop so that a request fires once, after all beams are sized.
    if (pm && pm->shhot && !peregrev) Shot();
}

// Overlapping sounds, one per barrel, are what two guns firing sound like.
void UziGun::Shot() {
    if (shot_ps) shot_ps->play();
    pm->shhot = false;
    if (bullet_ps) bullet_ps->play();
    for (std::size_t side = 0; side < static_cast<std::size_t>(barrel_count); ++side) {
        if (GameManager::audio_in_game && side < a_s_.size()) play_shot_sound(a_s_[side]);
        const float c = spread_at_shot();
        const Vector2 first = world().random().inside_unit_circle();
        const Vector2 second = world().random().inside_unit_circle();
        Vector3 direction = transform().forward();
        if (fire_emptys_uzi[side]) direction = spread_direction(*fire_emptys_uzi[side], c * first.x, c * second.y);
        const Vector3 origin = capsuls[side] ? capsuls[side]->position() : transform().position();
        fire_ray_from(origin, direction);
    }
    // After the barrels' fire points are set back to world +Z, so that an
    // effect sitting on one of them still leaves along the aim.
    send_along(shot_ps, transform().forward());
    send_along(bullet_ps, transform().forward());
}

void UziGun::play_shot_sound(const Ref<AudioSource>& sound) {
    if (sound && sound->clip) sound->play_one_shot(*sound->clip);
}

void UziGun::show_beams(bool on) {
    for (const Ref<Renderer>& beam : mrs_capsulse) {
        if (beam) beam->set_enabled(on);
    }
}

// The base links go first, then the four lists, by reference so that the stored entries are
// mapped.
void UziGun::remap_clone_links(const CloneMap& map) {
    Guns::remap_clone_links(map);
    for (Ref<Transform>& point : fire_emptys_uzi) map(point);
    for (Ref<Transform>& beam : capsuls) map(beam);
    for (Ref<Renderer>& beam : mrs_capsulse) map(beam);
    for (Ref<AudioSource>& sound : a_s_) map(sound);
}

}  // namespace zw
