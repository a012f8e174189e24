#pragma once
// The main menu canvas: a control starts its closing animation, whose end
// switches the canvas's animation off.
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace zw {

class ShopScript;

class CanvasGLMenu : public Cloneable<CanvasGLMenu> {
public:
    Ref<ShopScript> ss;

    void StartAnimCloseMenu();
    void MenuAnimEnd();

    void remap_clone_links(const CloneMap& map) override;
};

}  // namespace zw
