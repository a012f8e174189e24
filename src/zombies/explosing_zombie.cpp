#include "zombies/explosing_zombie.h"

#include "engine/animation/animation_events.h"
#include "engine/animation/animator.h"
#include "engine/effects/particle_system.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/world.h"
#include "zombies/toxic_trigger.h"

namespace zw {

void ExplosingZombie::register_animation_events() {
    AnimationEvents::register_method<ExplosingZombie>("DeathAnim_End", &ExplosingZombie::DeathAnim_End);
    AnimationEvents::register_method<ExplosingZombie>("inst_toxic_water", &ExplosingZombie::inst_toxic_water);
    // One makes a puddle, the other gives the zombie back to its pool.
    AnimationEvents::answer_once_per_play("DeathAnim_End", {"Death"});
    AnimationEvents::answer_once_per_play("inst_toxic_water", {"Death"});
}

// Shot or blown up, it pays as a blast kill: 5 n - 2.
void ExplosingZombie::burst(const char* cause) {
    unsubscribe();
    if (nva) nva->set_is_stopped(true);
    if (anim) {
        // A bite asked for earlier in this frame would pull the zombie out
        // of its death clip before the clip lays the puddle and gives the
        // zombie back, and its wave would never end.
        anim->reset_trigger("Attack1");
        anim->reset_trigger("Attack2");
        anim->set_trigger("Death");
    }
    give_experience(experience_for_blast(), cause);
}

void ExplosingZombie::Death(int) { burst(dying_in_flames() ? "fire" : "shot"); }

void ExplosingZombie::DeathFromExplosion(int, Transform&, float) { burst("explosion"); }

void ExplosingZombie::DeathAnim_End() {
    unsubscribe();
    if (ps_toxic) ps_toxic->play();
    if (!prefab_toxic_water) return;
    const float turn = world().random().range(-360.0f, 360.0f);
    GameObject& puddle = world().instantiate(*prefab_toxic_water, transform().position(),
                                             Quaternion::euler(puddle_tilt, turn, puddle_tilt));
    if (ToxicTrigger* trigger = puddle.get_component<ToxicTrigger>()) trigger->pm = player_sc;
}

void ExplosingZombie::inst_toxic_water() {
    unsubscribe();
    leave_for_pool();
}

// The next life starts from the controller's entry state, not from the end
// of the death clip.
void ExplosingZombie::on_disable() {
    if (anim) anim->reset();
    unsubscribe();
}

void ExplosingZombie::remap_clone_links(const CloneMap& map) {
    Zombies::remap_clone_links(map);
    map(ps_toxic);
}

}  // namespace zw
