#pragma once
// The menu's shop: a list of weapon lots and one of skin lots, each with a
// price and a bought flag. Choosing a lot tries it on the showcase; buying
// debits the banked money or shows the not-enough-money panel; closing the
// shop equips the last owned choice of each list and stores both lists'
// flags. The gift box asks it for unowned lots.
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/storage/records.h"

namespace zw {

class Animator;
class Canvas;
class KeyValueStore;
class MenuScript;
class Text;

class ShopScript : public Cloneable<ShopScript> {
public:
    struct LOT {
        int coast = 0;
        ShopItems item;
    };

    Ref<MenuScript> ms;
    Ref<Animator> Menu_Anim;
    Ref<Animator> Shop_Anim;
    Ref<Canvas> shop_canvas;
    std::vector<LOT> shop_items_weapons = std::vector<LOT>(7);
    std::vector<LOT> shop_items_skins = std::vector<LOT>(7);
    Ref<GameObject> weapon_scroll;
    Ref<GameObject> skin_scroll;
    Ref<GameObject> button_weaponScrollOpen;
    Ref<GameObject> button_skinScrollOpen;
    int weapon_equipment = 0;
    int skin_equipment = 0;
    Ref<GameObject> buy_button_weapon;
    Ref<Text> coast_this_weapon;
    Ref<GameObject> buy_button_skin;
    Ref<Text> coast_this_skin;
    static constexpr const char* weapons = "Weapons";
    static constexpr const char* skins = "Skins";
    Ref<GameObject> notEnoughMoneyPanel;
    Ref<GameObject> money_button;
    Ref<GameObject> rate;

    // Handlers of the shop's controls, and the closing clip's event.
    void OpenShopStartAnim();
    void CloseShopStartAnim();
    void CloseShopAnimEnd();
    void SelectScroll(int i);
    void OnWeaponButton(int weapon);
    void OnSkinButton(int skin);
    void BuyWeapon();
    void BuySkin();
    void SettingOpenAnim();
    void SettingsCloes();

    // For the gift box: each reloads the stored flags first.
    bool IsExistNotBuyedSkins();
    bool IsExistNotBuyedWeapons();
    int GetRandomSkinNotBuyed();
    int GetRandomWeaponNotBuyed();

    void SaveData(const std::vector<LOT>& lot_to_save, const std::string& key);
    // The lot last chosen in each list, which its buy button would buy.
    int chosen_weapon() const { return weapon_selected_; }
    int chosen_skin() const { return skin_selected_; }

    void on_create() override;
    void remap_clone_links(const CloneMap& map) override;

private:
    void OpenShop();
    void CloseShop();
    void CheckBuyButtonWeapon(int weapon);
    void CheckBuyButtonSkin(int skin);
    void LoadShopData(std::vector<LOT>& lot_to_load, const std::string& key);
    int take_random_unowned(std::vector<LOT>& lots, const std::string& key);
    bool buy(std::vector<LOT>& lots, int selected, const char* kind);
    KeyValueStore* store() const;

    int weapon_selected_ = 0;
    int skin_selected_ = 0;
};

}  // namespace zw
