/*
 * Keeps two choices per list: the lot last selected, which may be unowned, and the equipment,
 * which moves only to owned lots. Opening copies the equipment from the menu script and loads the
 * bought flags; selecting and buying then work on these copies. Closing hands the equipment back
 * to the menu script and stores the flags. Gift draws take another path, loading and saving the
 * flags within one call.
 */
#include "menu/shop_script.h"

#include <memory>
#include <string>

#include "manager/game_manager.h"
#include "manager/saved_state.h"
#include "menu/menu_script.h"
#include "engine/animation/animator.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/world.h"
#include "engine/storage/store_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"

namespace zw {
namespace {

constexpr float open_tab_scale = 1.5f;

bool within(int index, const std::vector<ShopScript::LOT>& lots) {
    return index >= 0 && static_cast<std::size_t>(index) < lots.size();
}

void show(const Ref<GameObject>& object, bool shown) {
    if (object) object->set_active(shown);
}

void scale_tab(const Ref<GameObject>& tab, float scale) {
    if (tab) tab->transform().set_local_scale(Vector3{scale, scale, scale});
}

bool any_unowned(const std::vector<ShopScript::LOT>& lots) {
    for (const ShopScript::LOT& lot : lots) {
        if (!lot.item.is_bought) return true;
    }
    return false;
}

}  // namespace

// The weapon tab is the one open at the start.
void ShopScript::on_create() { SelectScroll(0); }

// Tab 0 is the weapons; any other number opens the skins. Exactly one scroll is left active, and
// the open tab's button is enlarged.
void ShopScript::SelectScroll(int i) {
    const bool skins_open = i != 0;
    show(skin_scroll, skins_open);
    show(weapon_scroll, !skins_open);
    scale_tab(button_skinScrollOpen, skins_open ? open_tab_scale : 1.0f);
    scale_tab(button_weaponScrollOpen, skins_open ? 1.0f : open_tab_scale);
}

void ShopScript::OpenShopStartAnim() {
    if (shop_canvas) shop_canvas->set_enabled(true);
    if (Shop_Anim) {
        Shop_Anim->set_enabled(true);
        Shop_Anim->reset();
    }
    OpenShop();
}

void ShopScript::OpenShop() {
    show(rate, false);
    if (!ms) return;
    // Start from what the menu has equipped, so closing without choosing anything puts the same
    // equipment back.
    skin_equipment = ms->char_equip.skin;
    weapon_equipment = ms->char_equip.weapon;
    LoadShopData(shop_items_skins, skins);
    LoadShopData(shop_items_weapons, weapons);
    // Has to follow the loading, since the bought flags decide whether the buy buttons show.
    CheckBuyButtonSkin(ms->char_equip.skin);
    CheckBuyButtonWeapon(ms->char_equip.weapon);
}

void ShopScript::CloseShopStartAnim() {
    show(rate, true);
    // A disabled animator is not advanced, so this one is switched on before its closing trigger
    // is set below.
    if (Shop_Anim) Shop_Anim->set_enabled(true);
    if (Menu_Anim) {
        Menu_Anim->set_enabled(true);
        Menu_Anim->reset();
    }
    if (Shop_Anim) Shop_Anim->set_trigger("Close");
    CloseShop();
}

// Equipment and flags are settled as the closing clip starts, not when it ends. The canvas stays
// enabled until CloseShopAnimEnd, so the clip can be seen.
void ShopScript::CloseShop() {
    if (ms) {
        ms->SetWeapon(weapon_equipment);
        ms->SetSkin(skin_equipment);
    }
    SaveData(shop_items_weapons, weapons);
    SaveData(shop_items_skins, skins);
}

void ShopScript::CloseShopAnimEnd() {
    if (shop_canvas) shop_canvas->set_enabled(false);
}

// An owned lot hides the button and leaves the old price text in it, which is rewritten when an
// unowned lot is next shown. An index outside the list changes nothing.
void ShopScript::CheckBuyButtonSkin(int skin) {
    if (!within(skin, shop_items_skins)) return;
    const LOT& lot = shop_items_skins[static_cast<std::size_t>(skin)];
    show(buy_button_skin, !lot.item.is_bought);
    if (!lot.item.is_bought && coast_this_skin) coast_this_skin->text = std::to_string(lot.coast);
}

void ShopScript::CheckBuyButtonWeapon(int weapon) {
    if (!within(weapon, shop_items_weapons)) return;
    const LOT& lot = shop_items_weapons[static_cast<std::size_t>(weapon)];
    show(buy_button_weapon, !lot.item.is_bought);
    if (!lot.item.is_bought && coast_this_weapon) coast_this_weapon->text = std::to_string(lot.coast);
}

void ShopScript::OnSkinButton(int skin) {
    if (!within(skin, shop_items_skins)) return;
    CheckBuyButtonSkin(skin);
    skin_selected_ = skin;
    if (ms) ms->TryOnSkin(skin);
    // An unowned skin is only tried on. With skins 0 and 2 owned, choosing 2 and then 5 leaves
    // skin_equipment at 2, and closing the shop puts 2 back on.
    if (shop_items_skins[static_cast<std::size_t>(skin)].item.is_bought) skin_equipment = skin;
}

void ShopScript::OnWeaponButton(int weapon) {
    if (!within(weapon, shop_items_weapons)) return;
    CheckBuyButtonWeapon(weapon);
    weapon_selected_ = weapon;
    if (ms) ms->TryOnWeapon(weapon);
    // The same rule as for skins: weapon_equipment keeps the last owned choice while an unowned
    // weapon is tried on.
    if (shop_items_weapons[static_cast<std::size_t>(weapon)].item.is_bought) weapon_equipment = weapon;
}

// The money and the flag change in memory only: the flags reach the store
// when the shop closes, the money with the next money save.
bool ShopScript::buy(std::vector<LOT>& lots, int selected, const char* kind) {
    if (!within(selected, lots)) return false;
    LOT& lot = lots[static_cast<std::size_t>(selected)];
    // Pressing buy again on an owned lot ends here, before any money is taken.
    if (lot.item.is_bought) return false;
    GameManager* manager = ms ? ms->gm_script.get() : nullptr;
    // The debit is itself the check: the lot is marked as bought only if DeceaseMoney returns
    // true. A missing manager is treated like too little money and brings up the same panel.
    if (manager == nullptr || !manager->DeceaseMoney(lot.coast)) {
        show(notEnoughMoneyPanel, true);
        return false;
    }
    lot.item.is_bought = true;
    world().trace().write("purchase", {{"kind", kind}, {"index", selected}, {"price", lot.coast},
                                       {"balance", manager->money_all}});
    return true;
}

void ShopScript::BuySkin() {
    if (!buy(shop_items_skins, skin_selected_, "skin")) return;
    // A bought skin becomes the equipment at once, without being selected again; the check after
    // it then hides the buy button.
    skin_equipment = skin_selected_;
    CheckBuyButtonSkin(skin_selected_);
}

void ShopScript::BuyWeapon() {
    if (!buy(shop_items_weapons, weapon_selected_, "weapon")) return;
    weapon_equipment = weapon_selected_;
    CheckBuyButtonWeapon(weapon_selected_);
}

void ShopScript::SettingOpenAnim() {
    show(money_button, false);
    if (Menu_Anim) Menu_Anim->set_trigger("Setting");
}

void ShopScript::SettingsCloes() {
    show(money_button, true);
    if (Menu_Anim) Menu_Anim->set_trigger("SettingClose");
}

bool ShopScript::IsExistNotBuyedSkins() {
    // The list in memory may not have been loaded yet, as the shop need not have been opened.
    // Without a store it is judged as it stands.
    LoadShopData(shop_items_skins, skins);
    return any_unowned(shop_items_skins);
}

bool ShopScript::IsExistNotBuyedWeapons() {
    LoadShopData(shop_items_weapons, weapons);
    return any_unowned(shop_items_weapons);
}

int ShopScript::GetRandomSkinNotBuyed() { return take_random_unowned(shop_items_skins, skins); }

int ShopScript::GetRandomWeaponNotBuyed() { return take_random_unowned(shop_items_weapons, weapons); }

// Each unowned lot is equally likely. Asked only after the shop said that
// one remains; if none does, nothing is taken and -1 comes back.
int ShopScript::take_random_unowned(std::vector<LOT>& lots, const std::string& key) {
    LoadShopData(lots, key);
    std::vector<int> unowned;
    for (std::size_t i = 0; i < lots.size(); ++i) {
        if (!lots[i].item.is_bought) unowned.push_back(static_cast<int>(i));
    }
    if (unowned.empty()) return -1;
    // The draw is over positions in `unowned`, which holds lot indices. With lots 1, 4 and 6
    // unowned, position 1 gives lot 4.
    const int index = unowned[static_cast<std::size_t>(world().random().range(0, static_cast<int>(unowned.size())))];
    lots[static_cast<std::size_t>(index)].item.is_bought = true;
    // Stored at once, unlike a purchase, because a gift can be drawn while the shop is closed and
    // no closing would follow to save it.
    SaveData(lots, key);
    return index;
}

void ShopScript::SaveData(const std::vector<LOT>& lot_to_save, const std::string& key) {
    KeyValueStore* saved = store();
    if (saved == nullptr) return;
    // std::vector<bool> packs its elements and cannot back a span of bool, so the flags go through
    // a plain array in lot order.
    const auto flags = std::make_unique<bool[]>(lot_to_save.size());
    for (std::size_t i = 0; i < lot_to_save.size(); ++i) flags[i] = lot_to_save[i].item.is_bought;
    SaveShopFlags(*saved, key, std::span<const bool>(flags.get(), lot_to_save.size()));
}

void ShopScript::LoadShopData(std::vector<LOT>& lot_to_load, const std::string& key) {
    KeyValueStore* saved = store();
    if (saved == nullptr) return;
    const auto flags = std::make_unique<bool[]>(lot_to_load.size());
    // Filled with the present flags first, so an entry that the load does not write keeps its
    // lot's state instead of an indeterminate value.
    for (std::size_t i = 0; i < lot_to_load.size(); ++i) flags[i] = lot_to_load[i].item.is_bought;
    LoadShopFlags(*saved, key, std::span<bool>(flags.get(), lot_to_load.size()));
    for (std::size_t i = 0; i < lot_to_load.size(); ++i) lot_to_load[i].item.is_bought = flags[i];
}

// Null when the world has no StoreSystem; saving and loading then do nothing and the flags live in
// memory only.
KeyValueStore* ShopScript::store() const {
    StoreSystem* system = world().system<StoreSystem>();
    return system ? &system->store() : nullptr;
}

// Passes each Ref of the class through the map; the lots and indices are plain values and need no
// remapping.
void ShopScript::remap_clone_links(const CloneMap& map) {
    map(ms);
    map(Menu_Anim);
    map(Shop_Anim);
    map(shop_canvas);
    map(weapon_scroll);
    map(skin_scroll);
    map(button_weaponScrollOpen);
    map(button_skinScrollOpen);
    map(buy_button_weapon);
    map(coast_this_weapon);
    map(buy_button_skin);
    map(coast_this_skin);
    map(notEnoughMoneyPanel);
    map(money_button);
    map(rate);
}

}  // namespace zw
