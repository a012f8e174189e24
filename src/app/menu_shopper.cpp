/*
 * Shops by pressing the menu's own buttons and reading the numbers its texts show. shop() opens
 * the panel and hands each kind's tab, list and buy button to buy_dearest(), weapons first, so the
 * skins get what money is left. A press that lands also runs the world on, so what is read next is
 * the panel's answer to it.
 */
#include "app/menu_shopper.h"

#include <charconv>
#include <string>

#include "menu/canvas_gl_menu.h"
#include "menu/menu_script.h"
#include "menu/shop_script.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace zw::app {
namespace {

// Each press is followed by a moment for the panel to answer, as a
// player's next tap would be.
constexpr int frames_after_press = 18;
// The 18 frames after a press make 0.3 seconds.
constexpr float frame_seconds = 1.0f / 60.0f;
// Below a price of 0, so that as the starting dearest price it lets a free lot win.
constexpr int nothing = -1;

// Reads leading digits and ignores what follows: "250 x" gives 250. Empty text, a leading space or
// letter, or a number too big for int gives nothing.
int number_in(const Text* text) {
    if (text == nullptr) return nothing;
    int value = 0;
    const auto [end, error] = std::from_chars(text->text.data(), text->text.data() + text->text.size(), value);
    return error == std::errc{} ? value : nothing;
}

bool shown(const GameObject* object) { return object != nullptr && object->active_in_hierarchy(); }

}  // namespace

Button* labelled_button(Transform& panel, std::string_view label) {
    for (Transform* child : panel.children()) {
        if (child->game_object().name() != label) continue;
        if (Button* button = child->game_object().get_component<Button>()) return button;
    }
    return nullptr;
}

// False means that nothing was clicked and no frame ran; true says the click was made, not what
// came of it.
bool MenuShopper::press(Button* button) {
    if (button == nullptr || !button->interactable || !button->is_active_and_enabled()) return false;
    button->click();
    world_.run_frames(frames_after_press, frame_seconds);
    return true;
}

bool MenuShopper::press(GameObject* object) { return object != nullptr && press(object->get_component<Button>()); }

int MenuShopper::money_on_screen() const {
    const MenuScript* menu = world_.find_object_of_type<MenuScript>();
    return menu != nullptr ? number_in(menu->text_money.get()) : nothing;
}

void MenuShopper::shop(const ShoppingPolicy& policy) {
    if (!policy.weapons && !policy.skins) return;
    CanvasGLMenu* main_menu = world_.find_object_of_type<CanvasGLMenu>();
    ShopScript* shop = world_.find_object_of_type<ShopScript>();
    const MenuScript* menu = world_.find_object_of_type<MenuScript>();
    if (main_menu == nullptr || shop == nullptr || menu == nullptr) return;
    if (!press(labelled_button(main_menu->transform(), "Shop button"))) return;
    // A copy from before any lot is pressed, so looking at lots cannot change which one is chosen
    // again.
    const CharacterEquipment equipped = menu->char_equip;
    if (policy.weapons) {
        buy_dearest(shop->button_weaponScrollOpen.get(), shop->weapon_scroll.get(), shop->buy_button_weapon.get(),
                    equipped.weapon);
    }
    if (policy.skins) {
        buy_dearest(shop->button_skinScrollOpen.get(), shop->skin_scroll.get(), shop->buy_button_skin.get(),
                    equipped.skin);
    }
    press(labelled_button(shop->transform(), "Close shop button"));
}

// Looks at every lot's price, then buys the dearest one the money on screen
// pays for. Looking at an owned lot chooses it, so the lot to keep is
// chosen again last when nothing is bought.
void MenuShopper::buy_dearest(GameObject* tab, GameObject* lots, GameObject* buy_button,
                              int equipped) {
    if (lots == nullptr || buy_button == nullptr) return;
    press(tab);
    const Text* price = buy_button->get_component_in_children<Text>(true);
    const int money = money_on_screen();
    Button* dearest = nullptr;
    int dearest_price = nothing;
    Button* keep = nullptr;
    int index = 0;
    for (Transform* lot : lots->transform().children()) {
        if (&lot->game_object() == buy_button) continue;  // the list holds its buy button too
        Button* choose = lot->game_object().get_component<Button>();
        // Counts lots, not children, and counts a lot even if it cannot be pressed. With the buy
        // button first in the list and equipped at 1, the third child is kept.
        if (index++ == equipped) keep = choose;
        if (!press(choose) || !shown(buy_button)) continue;
        const int cost = number_in(price);
        // With 500 to spend and prices 300, 700, 450, 450, the first 450 is picked: 700 is too
        // dear and a tie does not replace.
        if (cost != nothing && cost <= money && cost > dearest_price) {
            dearest = choose;
            dearest_price = cost;
        }
    }
    // The loop ends on the last lot looked at, so the dearest is pressed again before the buy
    // button they share. If either press fails, the equipped lot is chosen instead.
    if (dearest != nullptr && press(dearest) && press(buy_button)) return;
    press(keep);
}

}  // namespace zw::app
