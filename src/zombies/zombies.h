#pragma once
// The base of every zombie kind: the chase over the navmesh, re-aimed on the
// spawner's re-aim event; the melee attack while inside the player's attack
// range; the growl; damage by body part, burning, and death with experience,
// a ragdoll and perhaps a pickup.
//
// Zombies are pooled. The spawner clones one once, sets `zpt`, `player_sc`
// and `priority` on the clone, and afterwards switches the same object off
// at its death and on again for a later wave; so everything a new life needs
// is reset when the zombie is switched on, not when it is created. A fresh
// clone is switched on inside the clone call, before the spawner's
// assignments, and set up (on_start) after them.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "zombies/item_script.h"
#include "zombies/scriptable_object_sounds_zombie.h"
#include "zombies/zombie_type.h"

namespace zw {

class Animator;
class AudioSource;
class NavMeshAgent;
class ParticleSystem;
class PlayerMove;
class RagDoll;
class Transform;
class ZombiePoolTest;

class Zombies : public Component {
public:
    // One entry of the drop table.
    struct TypesDroppedItems {
        ItemScript::TypeItem type = ItemScript::TypeItem::HP_pack;
        bool has_dropped = false;  // false: this entry never drops
    };

    static constexpr float melee_damage = 10.0f;
    static constexpr int most_burn_level = 6;

    Zombies();

    Ref<GameObject> ragdoll;  // template with a RagDoll, cloned at death
    float HP_standart = 100.0f;
    float HP_now = 0.0f;
    Ref<ParticleSystem> fire_ps;
    Ref<PlayerMove> player_sc;
    Ref<Transform> player_tr;
    Ref<ZombiePoolTest> zpt;
    Ref<Animator> anim;
    Ref<NavMeshAgent> nva;
    int priority = 0;
    float speed = 3.5f;
    ZombieType zombie_type = ZombieType::Walking;
    ZombieState state = ZombieState::Move;
    Ref<GameObject> item;  // template with an ItemScript, cloned for a drop
    const int hash_walk;   // the number of the animation parameter "Walk"
    std::vector<TypesDroppedItems> tdi;
    Ref<AudioSource> a_s;
    std::shared_ptr<const ScriptableObjectSoundsZombie> sounds_of_zombie;
    bool attack_anim_is_go = false;
    // The spawner's count of zombies made when it made this one, 1 first: the
    // trace names a zombie by it from its spawn to its kill and its pool.
    int serial = 0;

    // Overridable operations, in slot order. A kind that overrides one of
    // the two set-ups runs the base's first.
    void on_create() override;  // finds its own parts, inside the clone call
    void on_start() override;   // set-up once, before the first frame
    void on_enable() override;  // set-up at each switch-on: a new life
    virtual void Povedenie();
    virtual void PlayingAudio();
    virtual void SetDestionation();
    virtual void Death(int force);
    virtual void DeathFromExplosion(int force, Transform& barrel, float radius);

    bool IN_PLAYER_ATTACK_COLLIDER() const { return in_player_attack_collider_; }
    void IN_PLAYER_ATTACK_COLLIDER(bool value);
    void PlayerState(bool alive);

    void GetDamage(float damage, int force);
    void GetDamage(float damage, int force, Transform& barrel, float radius);
    void CheckFire(float damage);

    int burn_level() const { return multipl_fire_damage_; }
    bool player_is_alive() const { return player_is_alive_; }

    // Makes AttackEnd known to controller files; see animation_events.h.
    static void register_animation_events();

    void on_frame() final;
    void on_disable() override;
    void remap_clone_links(const CloneMap& map) override;

protected:
    // The steps the kinds share when they chase, attack and die their own way.
    static float experience_for_shot();   // 5 in wave 1, else 4 n - 2
    static float experience_for_blast();  // 5 in wave 1, else 5 n - 2
    RagDoll* spawn_ragdoll();
    void dress_ragdoll(RagDoll& body);
    void give_experience(float count, const char* cause);
    void leave_for_pool();
    void subscribe();
    void unsubscribe();
    void resume_chase();
    void stand_at_player();
    void face_player(float max_degrees);
    void walk_quietly();  // one frame of the chase: silent, the walk shown
    void attack_step(float max_turn_degrees);  // one frame of the melee while in Attack
    void show_sliding_arms();
    void start_attack_clip();
    float hit_angle() const;
    bool game_is_paused() const;
    bool dying_in_flames() const { return burning_now_; }

private:
    void AttackEnd();
    bool takes_fatal_damage(float damage);
    bool shielded() const;
    void GetItem();
    Routine Fire();
    void restart_animation();

    int multipl_fire_damage_ = 0;
    bool burning_now_ = false;  // a burn's damage is being dealt: a death now is by fire
    float damage_from_fire_ = 0.0f;
    bool in_player_attack_collider_ = false;
    bool player_is_alive_ = false;
    float cycle_ = 0.0f;  // the "Cycle" value drawn at set-up, kept over lives
    // Counts switch-ons: a burn that ended a life must not touch the zombie
    // again, even when the pool hands it out anew within the same call.
    int life_ = 0;
    // A zombie the pool hands out again in the frame of its death must not
    // take the rest of the damage meant for its last life: one blast strikes
    // every hit box it covers, one after the other, and the respawn happens
    // in between.
    std::int64_t death_frame_ = -1;
    std::int64_t shielded_frame_ = -1;
    // How many times the re-aim handler stands in the spawner's event. Taking
    // out a handler that is not there searches the whole list, thousands long
    // in a big wave, and a zombie that stands or dies at the player is no
    // longer in it; knowing that, it skips the search. A copy is in no list.
    struct Subscriptions {
        int count = 0;
        Subscriptions() = default;
        Subscriptions(const Subscriptions&) {}
        Subscriptions& operator=(const Subscriptions&) = delete;
    };
    Subscriptions subscriptions_;
};

}  // namespace zw
