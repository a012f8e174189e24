#pragma once
// The menu's timed present. Offered at the menu's start when the hour rule
// allows; the first press opens it and draws money (200 to 349) or, three
// times in ten while unowned lots remain, an unowned weapon or skin that is
// owned at once; the second press closes it. A money gift can be doubled by
// a rewarded advert.
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace zw {

class Canvas;
class Image;
class MenuScript;
class ParticleSystem;
class ShopScript;
class Text;

class GiftBox : public Cloneable<GiftBox> {
public:
    Ref<ParticleSystem> gift_particle_;
    Ref<Canvas> canvas_all_menu;
    Ref<Canvas> this_canvas;
    Ref<Image> image_gift;
    std::vector<std::string> boxes = std::vector<std::string>(2);
    Ref<ShopScript> ss;
    Ref<Text> money_gift_text;
    Ref<GameObject> money_gift;
    Ref<Image> skin_gift;
    Ref<Image> weapon_gift;
    bool is_open = false;
    std::vector<std::string> sprites_weapons = std::vector<std::string>(7);
    std::vector<std::string> sprites_skins = std::vector<std::string>(7);
    Ref<GameObject> panel_rewarded;
    Ref<MenuScript> ms;
    Ref<Text> button_open;
    Ref<GameObject> Moneybutton;
    Ref<GameObject> button_DoubleReward;

    void GetGift();
    void OpenGift();
    void ButtonDoubleReward();
    void SetDoubleReward();

    // The last money gift of this menu visit; 0 until one is drawn.
    int money_reward() const { return rand_money_reward_; }

    void remap_clone_links(const CloneMap& map) override;

private:
    void SimulateReward();
    void MoneyReward();
    void SetWeaponReward();
    void SetSkinReward();
    void close_gift();
    bool hit();

    int rand_money_reward_ = 0;
};

}  // namespace zw
