#pragma once
// The rocket launcher: a released request launches a rocket from the loaded
// one's pose, and the loaded rocket is hidden until the next is ready. It
// casts no hit rays of its own; the rocket does the damage.
#include "weapons/guns.h"

namespace zw {

class GunRPG : public Cloneable<GunRPG, Guns> {
public:
    Ref<GameObject> rocket;
    Ref<GameObject> rocket_prefab;  // a template carrying an RPGRocket

    void on_enable() override;
    void Shot() override;
    void WhatHit(const RaycastHit&) override {}

    void remap_clone_links(const CloneMap& map) override;

private:
    Routine Rocket_CD();
};

}  // namespace zw
