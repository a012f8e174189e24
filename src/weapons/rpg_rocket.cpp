#include "weapons/rpg_rocket.h"

#include "manager/game_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/effects/particle_system.h"
#include "engine/math/quaternion.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/world.h"
#include "weapons/barell_expl.h"
#include "zombies/damaged_collider.h"

namespace zw {

void RPGRocket::on_create() {
    if (GameManager::audio_in_game) {
        a_s = game_object().get_component<AudioSource>();
        if (a_s) a_s->play();
    }
    if (ps) ps_smoke = ps->get_component<ParticleSystem>();
    rg = game_object().get_component<Rigidbody>();
    if (rg) rg->set_velocity(transform().forward() * force);
    start_routine(lifetime());
}

Routine RPGRocket::lifetime() {
    co_await wait_seconds(lifetime_seconds);
    remove();
}

// Several colliders can enter in the same step; the rocket is gone after
// the first, and one rocket makes one blast.
void RPGRocket::on_trigger_enter(Collider&) {
    if (gone) return;
    Explosion();
    if (ps_explosion) world().instantiate(*ps_explosion, transform().position(), Quaternion::identity());
}

void RPGRocket::Explosion() {
    const Vector3 centre = transform().position();
    if (GameManager::audio_in_game && rocket_sound_expl) world().instantiate(*rocket_sound_expl, centre, Quaternion::identity());
    if (PhysicsSystem* physics = world().system<PhysicsSystem>()) {
        for (Collider* reached : physics->overlap_sphere(centre, radiusover, lm_overlap)) {
            if (!physics->linecast(centre, reached->transform().position(), lm)) blast(*reached);
        }
    }
    remove();
}

// Blasts never hurt the player: its attack range is passed over.
void RPGRocket::blast(Collider& reached) {
    GameObject& struck = reached.game_object();
    if (struck.compare_tag(enemy)) {
        if (auto* part = struck.get_component<DamagedCollider>()) part->SetDamage(damage, force_expl, transform(), radiusover);
    } else if (struck.compare_tag(barrel)) {
        if (auto* other = struck.get_component<BarellExpl>()) other->DoHit(BarellExpl::blast_hits);
    }
}

// The trail stops emitting and is left where it is, so its smoke dies out
// after the rocket has gone.
void RPGRocket::remove() {
    if (gone) return;
    gone = true;
    if (!ps_smoke && ps) ps_smoke = ps->get_component<ParticleSystem>();
    if (ps_smoke) ps_smoke->stop();
    if (ps) ps->transform().set_parent(nullptr);
    world().destroy(game_object());
}

void RPGRocket::remap_clone_links(const CloneMap& map) {
    map(ps);
    map(ps_smoke);
    map(rg);
    map(a_s);
}

}  // namespace zw
