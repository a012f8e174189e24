#include "weapons/barell_expl.h"

#include "manager/game_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/effects/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/world.h"
#include "waves/zombie_pool_test.h"
#include "zombies/damaged_collider.h"

namespace zw {

void BarellExpl::on_create() { a_s = game_object().get_component<AudioSource>(); }

void BarellExpl::DoHit(int hit) {
    if (hits <= 0) return;
    hits -= hit;
    if (hits <= 0) Explosion(game_object());
}

// The tag changes before the blast looks around, so a chain of barrels
// never comes back to one that has already gone off, and chains end.
void BarellExpl::Explosion(GameObject& istochnic) {
    if (GameManager::audio_in_game && a_s && a_s->clip) a_s->play_one_shot(*a_s->clip);
    game_object().set_tag(obstacles);
    if (expl_ps) expl_ps->play();
    if (PhysicsSystem* physics = world().system<PhysicsSystem>()) {
        const Vector3 centre = transform().position();
        for (Collider* reached : physics->overlap_sphere(centre, radiusover, layer_overlap)) {
            if (&reached->game_object() == &istochnic) continue;
            if (physics->linecast(centre, reached->transform().position(), lm)) continue;
            blast(*reached);
        }
    }
    hits = -1;
    if (fire) fire->play();
}

// The player's attack range is passed over: blasts never hurt the player.
void BarellExpl::blast(Collider& reached) {
    GameObject& struck = reached.game_object();
    if (struck.compare_tag(enemy)) {
        const auto damage = static_cast<float>(damage_per_wave * ZombiePoolTest::wave_count);
        if (auto* part = struck.get_component<DamagedCollider>()) part->SetDamage(damage, force, transform(), radiusover);
    } else if (struck.compare_tag(barrel)) {
        if (auto* other = struck.get_component<BarellExpl>()) other->DoHit(blast_hits);
    }
}

void BarellExpl::remap_clone_links(const CloneMap& map) {
    map(expl_ps);
    map(fire);
    map(a_s);
}

}  // namespace zw
