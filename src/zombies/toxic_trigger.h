#pragma once
// A toxic puddle: it slows the player standing in it and dries up after 20
// seconds. Each puddle the player stands in is one slow-down source.
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace zw {

class PlayerMove;

class ToxicTrigger : public Cloneable<ToxicTrigger> {
public:
    static constexpr double life_seconds = 20.0;

    Ref<PlayerMove> pm;

    bool player_inside() const { return in_trig_; }

    void on_start() override;
    void on_trigger_enter(Collider& other) override;
    void on_trigger_leave(Collider& other) override;

private:
    Routine Lifetime();
    void player_leaves();

    const std::string hash_player_ = "AttackCollider";
    bool in_trig_ = false;
};

}  // namespace zw
