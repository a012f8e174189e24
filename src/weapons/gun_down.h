#pragma once
// A trigger volume the player carries at the gun. While it touches an
// obstacle the gun is lowered and the player makes no shot requests, so
// nobody fires into a wall at point-blank range.
#include "engine/animation/animator_names.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace zw {

class Animator;
class PlayerMove;

class GunDown : public Cloneable<GunDown> {
public:
    Ref<Animator> anim;
    static constexpr const char* obstacles = "Obstacles";
    const int wall = animator_name_id("Wall");

    void on_start() override;
    void on_trigger_enter(Collider& other) override;
    void on_trigger_leave(Collider& other) override;

    void remap_clone_links(const CloneMap& map) override;

private:
    void lower(bool at_wall);

    Ref<PlayerMove> pm;
};

}  // namespace zw
