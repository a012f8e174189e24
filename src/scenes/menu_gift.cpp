// The gift box of the menu scene: its own canvas (hidden until the box is
// offered) with a dimming over the whole screen, the box picture, the open button, the reward panel with the
// money gift and its doubling button, the pictures of a won weapon or skin,
// and the sparkle that plays while the box is on screen.
#include "menu/gift_box.h"
#include "menu/menu_script.h"
#include "menu/shop_script.h"
#include "engine/effects/particle_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "scenes/game_assets.h"
#include "scenes/menu_builders.h"

namespace zw {
namespace {

constexpr int gift_sort_order = 40;
// The menu's showcase figure stays in sight between the box and what it
// gave, dimmed as under any panel, so that the gift reads as laid over it.
constexpr Color gift_dimming{0.0f, 0.0f, 0.0f, 0.45f};

void build_reward_panel(World& world, GiftBox& box, Transform& at) {
    GameObject& panel = world.create_object("Reward panel", &at);
    GameObject& money = world.create_object("Money gift", &panel.transform());
    box.money_gift_text = add_widget<Text>(world, "Money gift amount", money.transform());
    // Inside the money panel: only a money gift can be doubled.
    box.button_DoubleReward =
        bound_button<GiftBox>(world, "Double gift button", money.transform(), box, [](GiftBox& b) {
            b.ButtonDoubleReward();
        }).game_object();
    box.money_gift = money;
    box.weapon_gift = add_widget<Image>(world, "Weapon gift", panel.transform());
    box.skin_gift = add_widget<Image>(world, "Skin gift", panel.transform());
    box.panel_rewarded = panel;
}

void set_pictures(GiftBox& box, const MenuContent& content) {
    box.boxes = {content.closed_box_picture, content.open_box_picture};
    box.sprites_weapons.clear();
    for (const MenuLot& weapon : content.weapons) box.sprites_weapons.push_back(weapon.picture);
    box.sprites_skins.clear();
    for (const MenuSkin& skin : content.skins) box.sprites_skins.push_back(skin.lot.picture);
}

}  // namespace

GiftBox& build_gift_box(World& world, MenuScript& menu, ShopScript& shop, Canvas& main_menu,
                        const GameAssets& assets) {
    GameObject& root = world.create_object("Gift");
    Canvas& canvas = root.add_component<Canvas>();
    canvas.sort_order = gift_sort_order;
    canvas.set_enabled(false);
    GiftBox& box = root.add_component<GiftBox>();
    box.this_canvas = canvas;
    box.ms = menu;
    box.ss = shop;
    box.canvas_all_menu = main_menu;
    box.Moneybutton = menu.getMoreMoneyButton;
    // First of the canvas's widgets, so drawn under the others.
    add_widget<Image>(world, "Dimming", root.transform()).color = gift_dimming;
    box.image_gift = add_widget<Image>(world, "Gift picture", root.transform());
    Button& open = bound_button<GiftBox>(world, "Open gift button", root.transform(), box,
                                         [](GiftBox& b) { b.OpenGift(); });
    box.button_open = add_widget<Text>(world, "Caption", open.transform());
    build_reward_panel(world, box, root.transform());
    GameObject& sparkle = world.create_object("Gift sparkle", &root.transform());
    ParticleSystem& particles = sparkle.add_component<ParticleSystem>();
    particles.play_on_enable = false;
    sparkle.set_active(false);
    box.gift_particle_ = particles;
    set_pictures(box, assets.menu);
    return box;
}

}  // namespace zw
