#pragma once
// A toxic zombie's spit: thrown once, then shaped by gravity, its tilted
// part following the flight. It is gone at its first contact; on the
// player's bullet hit box it hurts and slows the player.
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace zw {

class PlayerMove;
class Rigidbody;

class ToxicHarch : public Cloneable<ToxicHarch> {
public:
    Ref<PlayerMove> pm;
    float damage = 0.0f;
    float angle = 0.0f;  // the hit angle when the spit left
    float speed = 0.0f;  // launch speed, units per second
    Ref<Transform> tr;   // the part tilted to follow the flight
    const std::string hash_collider_bullet = "ColliderBullet";

    void on_start() override;
    void on_physics_step() override;
    void on_trigger_enter(Collider& other) override;
    void remap_clone_links(const CloneMap& map) override;

private:
    Ref<Rigidbody> rg_;
};

}  // namespace zw
