/*
 * Binds the method names that animation events carry to member functions of the game's components.
 * Some classes are bound here directly, by a name and a member pointer; the panels, the menu gun
 * and the zombie classes bring registration functions of their own, which are called in turn.
 */
#include "scenes/animation_methods.h"

#include "menu/canvas_gl_menu.h"
#include "menu/menu_gun.h"
#include "menu/shop_script.h"
#include "engine/animation/animation_events.h"
#include "player/player_move.h"
#include "scenes/panel_hooks.h"
#include "waves/money_for_rouind.h"
#include "zombies/explosing_zombie.h"
#include "zombies/shooting_zombie.h"
#include "zombies/toxic_zombie.h"
#include "zombies/zombies.h"

namespace zw {

void register_game_animation_methods() {
    // The string is the name that controller files use, so renaming the C++ method does not rename
    // the event.
    AnimationEvents::register_method<MoneyForRouind>("AnimEnd", &MoneyForRouind::AnimEnd);
    AnimationEvents::register_method<PlayerMove>("Gun", &PlayerMove::Gun);
    AnimationEvents::register_method<PlayerMove>("DeathAnimEnd", &PlayerMove::DeathAnimEnd);
    AnimationEvents::register_method<PlayerMove>("ResEnd", &PlayerMove::ResEnd);
    register_panel_hooks();
    AnimationEvents::register_method<CanvasGLMenu>("MenuAnimEnd", &CanvasGLMenu::MenuAnimEnd);
    AnimationEvents::register_method<ShopScript>("CloseShopAnimEnd", &ShopScript::CloseShopAnimEnd);
    MenuGun::register_hook();
    Zombies::register_animation_events();
    ShootingZombie::register_animation_events();
    ToxicZombie::register_animation_events();
    ExplosingZombie::register_animation_events();
}

}  // namespace zw
