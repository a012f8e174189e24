#pragma once
// The player's attack-range volume: a zombie whose own object enters it may
// strike the player, and learns so here; leaving tells it the opposite.
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace zw {

class PlayerMove;

class PlayerAttackCollider : public Cloneable<PlayerAttackCollider> {
public:
    Ref<PlayerMove> pm;  // nothing reads it

    void on_trigger_enter(Collider& other) override;
    void on_trigger_leave(Collider& other) override;
    void remap_clone_links(const CloneMap& map) override;
};

}  // namespace zw
