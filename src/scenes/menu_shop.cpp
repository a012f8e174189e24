// The shop of the menu scene: two tabs with a list of lots each, the buy
// buttons with their prices, the not-enough-money panel and the close
// button, on a canvas that stays hidden until the shop opens.
#include <array>
#include <string>

#include "menu/menu_script.h"
#include "menu/shop_lot_cards.h"
#include "menu/shop_lot_details.h"
#include "menu/shop_script.h"
#include "engine/animation/animator.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/text.h"
#include "scenes/game_assets.h"
#include "scenes/menu_builders.h"
#include "scenes/player_builder.h"

namespace zw {
namespace {

constexpr int shop_sort_order = 20;
// The tuning in weapons.json of each weapon lot, as the weapon panel equips them.
constexpr std::array<const char*, weapon_index_count> lot_tunings{"Pistol", "Automat", "Shotgun", "Uzi",
                                                                  "Flame",  "Minigun", "RPG"};

// Makes one shop lot per authored entry, in the same order, so lot i in the script's list is entry
// i of the assets. The lot function picks the MenuLot out of an entry, which lets the same loop
// serve weapons, which are lots themselves, and skins, which hold one.
template <std::size_t N, class Lot>
std::vector<ShopScript::LOT> lots_of(const std::array<Lot, N>& authored, const MenuLot& (*lot)(const Lot&)) {
    std::vector<ShopScript::LOT> lots;
    for (const Lot& one : authored) lots.push_back(ShopScript::LOT{lot(one).price, ShopItems{lot(one).bought}});
    return lots;
}

const MenuLot& weapon_lot(const MenuLot& lot) { return lot; }
const MenuLot& skin_lot(const MenuSkin& skin) { return skin.lot; }

// Before a lot's name its picture; beside it its price, "Owned" or
// "Equipped", whichever holds.
ShopLotCards::Card build_card(World& world, Transform& lot, const std::string& picture) {
    add_widget<Image>(world, "Picture", lot).sprite = picture;
    // The price is kept as a Text so that its words can be set, while the two marks are kept as
    // objects to be switched on and off.
    ShopLotCards::Card card;
    card.price = add_widget<Text>(world, "Price", lot);
    card.owned = add_widget<Text>(world, "Owned", lot).game_object();
    card.equipped = add_widget<Text>(world, "Equipped", lot).game_object();
    return card;
}

// One button per lot; a press chooses the lot (which tries it on).
GameObject& build_list(World& world, ShopScript& shop, Transform& canvas, const char* name, const char* lot_name,
                       const std::vector<std::string>& pictures, void (ShopScript::*choose)(int),
                       std::vector<ShopLotCards::Card>& cards) {
    GameObject& list = world.create_object(name, &canvas);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const std::string button_name = std::string(lot_name) + " " + std::to_string(i);
        // The press handler runs long after this loop has ended, so it captures the index and the
        // method by value. For the third weapon the button is named "Weapon lot 2" and its press
        // calls OnWeaponButton(2).
        const int index = static_cast<int>(i);
        Button& lot = bound_button<ShopScript>(world, button_name.c_str(), list.transform(), shop,
                                               [choose, index](ShopScript& s) { (s.*choose)(index); });
        // Cards are appended in button order, so a card's place in the list is its lot's index.
        cards.push_back(build_card(world, lot.transform(), pictures[i]));
    }
    return list;
}

// Fills shop.weapon_scroll and shop.skin_scroll, which build_buy_buttons and build_lot_details use
// as parents, so it has to run before both. Tab 0 is the weapons and tab 1 the skins.
void build_tabs(World& world, ShopScript& shop, Transform& at, const GameAssets& assets, ShopLotCards& cards) {
    shop.button_weaponScrollOpen =
        bound_button<ShopScript>(world, "Weapons tab", at, shop, [](ShopScript& s) { s.SelectScroll(0); }).game_object();
    shop.button_skinScrollOpen =
        bound_button<ShopScript>(world, "Skins tab", at, shop, [](ShopScript& s) { s.SelectScroll(1); }).game_object();
    // The pictures are taken in asset order, the same order lots_of uses for the prices; sorting
    // or skipping entries here would make a button choose a different lot from the one it shows.
    std::vector<std::string> weapon_pictures;
    for (const MenuLot& weapon : assets.menu.weapons) weapon_pictures.push_back(weapon.picture);
    std::vector<std::string> skin_pictures;
    for (const MenuSkin& skin : assets.menu.skins) skin_pictures.push_back(skin.lot.picture);
    shop.weapon_scroll = build_list(world, shop, at, "Weapon lots", "Weapon lot", weapon_pictures,
                                    &ShopScript::OnWeaponButton, cards.weapons);
    shop.skin_scroll = build_list(world, shop, at, "Skin lots", "Skin lot", skin_pictures, &ShopScript::OnSkinButton,
                                  cards.skins);
}

// Each buy button lies in its own list, so the closed tab's price never shows.
void build_buy_buttons(World& world, ShopScript& shop, Transform& at, ShopLotDetails& details) {
    Button& weapon = bound_button<ShopScript>(world, "Buy weapon button", shop.weapon_scroll->transform(), shop,
                                              [](ShopScript& s) { s.BuyWeapon(); });
    shop.buy_button_weapon = weapon.game_object();
    shop.coast_this_weapon = add_widget<Text>(world, "Weapon price", weapon.transform());
    Button& skin = bound_button<ShopScript>(world, "Buy skin button", shop.skin_scroll->transform(), shop,
                                            [](ShopScript& s) { s.BuySkin(); });
    shop.buy_button_skin = skin.game_object();
    shop.coast_this_skin = add_widget<Text>(world, "Skin price", skin.transform());

    // The panel hangs from the shop's root instead of a list, so it can show over either tab. It
    // is filled first and then switched off, and stays off until a purchase is refused.
    GameObject& refused = world.create_object("Not enough money panel", &at);
    add_widget<Text>(world, "Message", refused.transform());
    details.missing = add_widget<Text>(world, "Missing", refused.transform());
    Button& close = add_widget<Button>(world, "Not enough money close button", refused.transform());
    // Closing only switches this panel off; the shop and its chosen lot are left as they are.
    close.on_click.add(refused, [panel = &refused] { panel->set_active(false); });
    refused.set_active(false);
    shop.notEnoughMoneyPanel = refused;
}

// Beside the showcase, what the chosen lot of the open tab gives: a
// weapon's figures, or a skin's start bonus.
void build_lot_details(World& world, ShopScript& shop, const GameAssets& assets, ShopLotDetails& details) {
    details.shop = shop;
    // An entry is added for every weapon index, even when its tuning is not found, so that
    // details.weapons[i] stays weapon i. If "Shotgun" (2) had no tuning, it would get default
    // figures and "Uzi" would still be at 3.
    for (int i = 0; i < weapon_index_count; ++i) {
        const WeaponTuning* tuning = assets.player->weapons.find(lot_tunings[static_cast<std::size_t>(i)]);
        details.weapons.push_back(tuning != nullptr ? weapon_figures(tuning->Damage, tuning->time_betwen_shoots,
                                                                     tuning->multiple_temp)
                                                    : WeaponFigures{});
    }
    // The figures and the bonus lines are children of their own tab's list, so they come and go
    // with it.
    Transform& figures = world.create_object("Weapon figures", &shop.weapon_scroll->transform()).transform();
    details.damage = add_widget<ProgressBar>(world, "Damage", figures);
    details.fire_rate = add_widget<ProgressBar>(world, "Fire rate", figures);
    details.firing_time = add_widget<ProgressBar>(world, "Firing time", figures);
    Transform& bonus = world.create_object("Skin bonus", &shop.skin_scroll->transform()).transform();
    // Line i names details.bonuses[i], so the order matters, and this array needs at least as many
    // names as bonuses has places.
    const char* bonus_lines[] = {"No bonus", "Armour", "Health", "Damage", "Heat", "Speed"};
    for (std::size_t i = 0; i < details.bonuses.size(); ++i) {
        details.bonuses[i] = add_widget<Text>(world, bonus_lines[i], bonus).game_object();
    }
}

}  // namespace

// Builds the shop under one root object and links it with the menu. The order of the steps
// matters: the lists come first, then the buy buttons and details placed inside them. The returned
// script belongs to the root object.
ShopScript& build_shop(World& world, MenuScript& menu, const GameAssets& assets) {
    GameObject& root = world.create_object("Shop");
    Canvas& canvas = root.add_component<Canvas>();
    canvas.sort_order = shop_sort_order;
    // Only the canvas is switched off, not the root object, so the animator and the scripts on the
    // root stay active while the shop is hidden.
    canvas.set_enabled(false);
    Animator& animator = root.add_component<Animator>();
    // Unscaled time keeps the shop's animations moving even when the game's time scale is zero.
    animator.update_mode = Animator::UpdateMode::UnscaledTime;
    animator.set_controller(assets.menu_animators.shop_canvas);
    ShopScript& shop = root.add_component<ShopScript>();
    shop.ms = menu;
    shop.Shop_Anim = animator;
    shop.shop_canvas = canvas;
    menu.canvas_shop = canvas;
    // Copies each authored price and starting bought flag into the script's own lists, so later
    // purchases change the script's state and not the shared assets.
    shop.shop_items_weapons = lots_of<weapon_index_count, MenuLot>(assets.menu.weapons, weapon_lot);
    shop.shop_items_skins = lots_of<skin_lot_count, MenuSkin>(assets.menu.skins, skin_lot);
    ShopLotCards& cards = root.add_component<ShopLotCards>();
    cards.shop = shop;
    build_tabs(world, shop, root.transform(), assets, cards);
    // Made before the buy buttons because build_buy_buttons stores the missing-money text in it;
    // build_lot_details then fills in the rest.
    ShopLotDetails& details = root.add_component<ShopLotDetails>();
    build_buy_buttons(world, shop, root.transform(), details);
    build_lot_details(world, shop, assets, details);
    // The close button goes through the script and does not switch the canvas off itself.
    bound_button<ShopScript>(world, "Close shop button", root.transform(), shop,
                             [](ShopScript& s) { s.CloseShopStartAnim(); });
    add_widget<Text>(world, "Title", root.transform());
    return shop;
}

}  // namespace zw
