#pragma once
// The base of every weapon the player holds. It sits on the weapon's laser
// beam object, whose position and forward direction are the aim. While the
// player aims, each physics step sizes the beam by a ray and releases a
// pending shot request; holding fire heats the weapon, which locks for three
// seconds at the top of its scale and cools while it rests. What a shot ray
// strikes is resolved by tag, with impact effects from two small pools.
#include <vector>

#include "menu/menu_settings.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "weapons/type_of_gun.h"

namespace zw {

class AudioSource;
class ParticleSystem;
class PlayerMove;
class ProgressBar;
class Renderer;
struct Quaternion;
struct RaycastHit;
struct Vector3;

class Guns : public Component {
public:
    static constexpr float top_temperature = 10.0f;
    static constexpr float shot_range = 100.0f;

    TypeOfGun type = TypeOfGun::Pistol;
    Ref<PlayerMove> pm;
    float laser_dist = 0.0f;
    bool peregrev = false;
    Ref<ParticleSystem> shot_ps;
    Ref<ParticleSystem> bullet_ps;
    Ref<ParticleSystem> blood_ps;  // a template
    Ref<ParticleSystem> poof_ps;   // a template
    Ref<ParticleSystem> peregrev_ps;
    float max_razbros = 0.0f;
    Ref<Transform> fire_empty;
    float Damage = 0.0f;
    float start_damage = 0.0f;
    int force = 0;
    float time_no_shoot = 0.0f;
    float temp = 0.0f;
    float multiple_temp = 0.0f;
    Ref<ProgressBar> pbp;
    float time_betwen_shoots = 0.0f;
    int count_blood_pool = 0;
    Ref<AudioSource> a_s;
    float start_time_betweenShots = 0.0f;

    static constexpr const char* obstacles = "Obstacles";
    static constexpr const char* enemy = "Enemy";
    static constexpr const char* ragdoll = "RagDoll";
    static constexpr const char* barrel = "Barrel";

    // Overridable operations, in slot order after the engine's hooks.
    void on_start() override;
    void on_physics_step() override;
    void on_enable() override;
    void on_frame() override;
    virtual void CastLaser(bool is_cast);
    virtual void Raycast_Laser();
    virtual void Shot();
    virtual void WhatHit(const RaycastHit& hit);
    virtual void IncreseSpeedShoting();

    void InitializeWeapons();
    void Time_No_Shoot();
    void DecreaseTempItem();
    void on_disable() override;
    void IncreaseDamageThisGun();
    void DecreaseMultipleTemprature();
    void SetStartImprovment(StartImprovments improvment);

    // The impact pools, for tests and tools.
    const std::vector<Ref<ParticleSystem>>& blood_pool() const { return ps_bloods_pool; }
    const std::vector<Ref<ParticleSystem>>& dust_pool() const { return ps_poofs_pool; }
    int next_blood_slot() const { return i_pool_blood; }
    int next_dust_slot() const { return i_pool_poof; }

    void remap_clone_links(const CloneMap& map) override;

protected:
    Guns() = default;
    Guns(const Guns&) = default;

    // Fires one ray along `direction` from the weapon's own position, or
    // from `origin`, and resolves what it strikes.
    void fire_ray(Vector3 direction);
    void fire_ray_from(Vector3 origin, Vector3 direction);
    // The spread of the request being released: one degree per second of
    // continuous fire, up to `max_razbros`.
    float spread() const;
    // The spread as the count of continuous fire stands at the release
    // itself, a frame on from the request: the guns that fire several rays
    // or cycle barrels read it here.
    float spread_at_shot() const;
    // Turns `fire_point` by the spread angles and reads the shot direction
    // from it; the fire point is then left facing world +Z, as it always has.
    static Vector3 spread_direction(Transform& fire_point, float pitch, float yaw);
    // Effects that sit on the fire point would follow its reset to world +Z;
    // they are turned to leave along the shot instead.
    static void send_along(const Ref<ParticleSystem>& effect, Vector3 direction);

    Routine WaitFreeze();
    Routine Hot();
    Routine Freeze();

private:
    void set_bar();
    void make_pools();

    void HitObstacles(const RaycastHit& hit);
    void HitEnemy(const RaycastHit& hit);
    void HitRagDoll(const RaycastHit& hit);
    void HitBarrel(const RaycastHit& hit);
    Quaternion impact_rotation(const RaycastHit& hit);
    void SetBloodPool(Vector3 point, Quaternion rotation);
    void SetPoofPool(Vector3 point, Quaternion rotation);
    void place_from_pool(std::vector<Ref<ParticleSystem>>& pool, int& slot, Vector3 point, Quaternion rotation);

    Ref<Renderer> mr;
    std::vector<Ref<ParticleSystem>> ps_bloods_pool;
    std::vector<Ref<ParticleSystem>> ps_poofs_pool;
    int i_pool_blood = 0;
    int i_pool_poof = 0;
    float time_to_continue = 0.0f;
};

}  // namespace zw
