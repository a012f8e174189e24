#pragma once
// A zombie that chases and bites like the others but, once its cooldown of
// this life has passed, stops to spit acid at a player within 20 units in
// clear sight. The spit flies in an arc; the cooldown is drawn anew for each
// life and serves every spit of it.
#include "engine/physics/layers.h"
#include "zombies/zombies.h"

namespace zw {

class ToxicZombie : public Cloneable<ToxicZombie, Zombies> {
public:
    static constexpr float spit_range = 20.0f;
    static constexpr float shortest_cooldown = 8.0f;
    static constexpr float longest_cooldown = 20.0f;
    static constexpr float spit_damage = 10.0f;
    static constexpr float spit_speed_over_distance = 6.0f;
    static constexpr float spit_pitch = -10.0f;  // degrees about x: up from the mouth's heading
    static constexpr const char* hash_toxic = "ToxicHarch";

    float random_KD_toxic_harch = 0.0f;
    Ref<Transform> harch_start_point;
    LayerMask lm = 0;  // what blocks the line of sight
    Ref<GameObject> prefab_toxic_harch;

    bool spit_is_ready() const { return toxic_harch_Is_ready_; }

    static void register_animation_events();

    void on_enable() override;
    void Povedenie() override;
    void SetDestionation() override;
    void remap_clone_links(const CloneMap& map) override;

private:
    void InstantiaiteToxic();
    void HarchToxicEnd();
    void Toxic_Harch();
    bool Check_Distance_And_Raycast();
    Routine wait_KD();
    void restart_cooldown();

    bool toxic_harch_Is_ready_ = false;
    float distance_last_ = 0.0f;
    RoutineHandle cooldown_;
};

}  // namespace zw
