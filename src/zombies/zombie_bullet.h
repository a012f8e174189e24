#pragma once
// The one bullet of a shooting zombie. Cloned once with its zombie and kept
// switched off; each shot places it at the muzzle and switches it on, and it
// flies straight at 30 units a second until it meets a collider or ten
// seconds have passed. Either way it is switched off again and its zombie
// may shoot once more.
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace zw {

class PlayerMove;
class Rigidbody;
class ShootingZombie;

class ZombieBullet : public Cloneable<ZombieBullet> {
public:
    static constexpr float flight_speed = 30.0f;
    static constexpr double life_seconds = 10.0;
    static constexpr int barrel_hits = 2;  // what one bullet wears a barrel down by

    Ref<PlayerMove> pm;
    Ref<ShootingZombie> shoot_zombie_sc;
    const std::string hash_collider_bullet = "ColliderBullet";
    const std::string hash_collider_barrel = "Barrel";
    float damage = 0.0f;
    float angle = 0.0f;  // the hit angle when the shot left

    // The owner died: the bullet vanishes and hurts nobody.
    void ZombieDie();

    void on_enable() override;
    void on_start() override;
    void on_trigger_enter(Collider& other) override;

private:
    Routine life_time();
    void end_flight();
    void launch();

    Ref<Rigidbody> rg_;
    RoutineHandle cor_life_time_;
};

}  // namespace zw
