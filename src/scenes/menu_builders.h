#pragma once
// The parts of the menu scene, built by menu_scene.cpp in this order: the
// manager, the skies, the showcase character, the main menu canvas, the
// panels, the shop and the gift box.
#include <functional>

#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "scenes/scene_widgets.h"

namespace zw {

class Canvas;
class GiftBox;
class MenuScript;
class ShopScript;
struct GameAssets;

// A button on its own child object whose press calls `call` on `target`,
// and never once `target` is gone.
template <class Target>
Button& bound_button(World& world, const char* name, Transform& parent, Target& target,
                     std::function<void(Target&)> call) {
    Button& button = add_widget<Button>(world, name, parent);
    Target* pressed = &target;
    button.on_click.add(target, [pressed, call] { call(*pressed); });
    return button;
}

void build_menu_panels(World& world, MenuScript& menu);
ShopScript& build_shop(World& world, MenuScript& menu, const GameAssets& assets);
GiftBox& build_gift_box(World& world, MenuScript& menu, ShopScript& shop, Canvas& main_menu,
                        const GameAssets& assets);

}  // namespace zw
