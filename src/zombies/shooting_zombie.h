#pragma once
// A zombie that walks toward the player like the others, but stops and
// shoots once a re-aim finds the player within 40 units with a clear line of
// fire. It owns one bullet, cloned at its creation and reused: it shoots
// again only when that bullet has hit something or expired. It never growls
// and never bites.
#include "engine/physics/layers.h"
#include "zombies/zombies.h"

namespace zw {

class ZombieBullet;

class ShootingZombie : public Cloneable<ShootingZombie, Zombies> {
public:
    static constexpr float shot_range = 40.0f;
    static constexpr const char* hash_shot = "Shot";
    static constexpr const char* hash_wait_for_shot = "WaitForShot";

    Ref<ParticleSystem> shot_ps;
    Ref<GameObject> prefab_bullet;  // stored switched off: its switch-on needs its owner
    LayerMask lm = 0;               // what blocks the line of fire
    Ref<Transform> bullet_start_point;
    float start_damage_bullet = 10.0f;
    // Written by the bullet itself when it leaves, without the trigger.
    bool bullet_is_ready = false;

    bool BULLET_IS_READY() const { return bullet_is_ready; }
    // True also asks the animator for the next shot.
    void BULLET_IS_READY(bool value);

    GameObject* bullet() const { return bullet_this_zombie_.get(); }
    bool shot_under_way() const { return start_shot_; }

    static void register_animation_events();

    void on_start() override;
    void on_enable() override;
    void Povedenie() override;
    void PlayingAudio() override;
    void SetDestionation() override;
    void Death(int force) override;
    void DeathFromExplosion(int force, Transform& barrel, float radius) override;
    void remap_clone_links(const CloneMap& map) override;

private:
    void Shot();
    bool Check_Distance_And_Raycast();
    void aim_and_shoot();
    void bullet_vanishes();

    Ref<GameObject> bullet_this_zombie_;
    Ref<ZombieBullet> zb_;
    bool start_shot_ = false;
};

}  // namespace zw
