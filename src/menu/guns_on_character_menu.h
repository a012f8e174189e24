#pragma once
// The showcase character of the menu: every 5 seconds its animation gets a
// new "Change" (0 or 1), and the gun its current state names is the one it
// holds (see MenuGun).
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace zw {

class Animator;

class GunsOnCharacterMenu : public Cloneable<GunsOnCharacterMenu> {
public:
    Ref<Animator> character_animator;
    std::vector<Ref<GameObject>> guns = std::vector<Ref<GameObject>>(7);

    void on_create() override;
    void remap_clone_links(const CloneMap& map) override;

private:
    Routine change();
};

}  // namespace zw
