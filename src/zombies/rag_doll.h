#pragma once
// The loose body a dead zombie leaves: a skeleton of rigid bodies and joints
// under the root that carries this component. It wears the dead zombie's
// body, is thrown along the player's facing (or away from an explosion),
// may burn, and is destroyed 4 seconds after its set-up. Shots push its
// parts (tag "RagDoll") directly through their rigid bodies.
#include <optional>

#include "engine/math/vector3.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/color.h"

namespace zw {

class ParticleSystem;
class Rigidbody;
class Transform;

class RagDoll : public Cloneable<RagDoll> {
public:
    static constexpr float lifetime_seconds = 4.0f;
    static constexpr float car_lifetime_seconds = 0.5f;
    // A body that dies standing still starts its fall slowly, and resting
    // then would leave it on its feet. Once it has had time to fall, its
    // parts rest as soon as they have lain still this long.
    static constexpr float fall_seconds = 1.5f;
    static constexpr float seconds_to_sleep_once_down = 0.5f;

    Ref<GameObject> rig;   // the skeleton root; not read
    Ref<GameObject> taz;   // the pelvis, whose body takes the pushes
    Ref<Transform> rig_HZ;  // not read
    Ref<ParticleSystem> ps_fire;
    // The body to show. Our renderers draw a body as coloured shapes, so the
    // dying zombie's colour is what its mesh amounts to; every renderer of
    // the skeleton takes it.
    std::optional<Color> target_mesh;

    void SetPlayerLook(Vector3 vec, float force, bool fire);
    void Exl(float force, Vector3 pos, float radius);
    void SetFire();
    void SetTIME_CAR();

    float seconds_to_live() const { return time1_; }

    void on_start() override;
    void remap_clone_links(const CloneMap& map) override;

private:
    Routine Destroy();
    Routine RestOnceDown();
    Rigidbody* pelvis_body() const;
    void wear_target_mesh();

    Ref<Rigidbody> rg_taz_;
    Vector3 player_look_;
    float force_ = 0.0f;
    float time1_ = lifetime_seconds;
};

}  // namespace zw
