/*
 * Shows the present, draws its content and banks money gifts. GetGift resets the panel and
 * is_open, the first OpenGift draws through SimulateReward, and the second closes the box and
 * brings the main menu canvas back. rand_money_reward_ carries the drawn amount over to
 * SetDoubleReward, which adds it a second time. The shop script decides which lots are still
 * unowned and picks one of them.
 */
#include "menu/gift_box.h"

#include <string>

#include "manager/game_manager.h"
#include "manager/money_arithmetic.h"
#include "menu/menu_script.h"
#include "menu/shop_script.h"
#include "engine/effects/particle_system.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace zw {
namespace {

constexpr std::size_t closed_box = 0;
constexpr std::size_t open_box = 1;
constexpr int lowest_money_gift = 200;
constexpr int money_gift_bound = 350;  // excluded
constexpr int hit_from = 7;            // a draw of 7, 8 or 9 out of [0, 10)

void show(const Ref<GameObject>& object, bool shown) {
    if (object) object->set_active(shown);
}

void show_picture(const Ref<Image>& image, bool shown) {
    if (image) image->set_enabled(shown);
}

// An index past the list leaves the picture as it was. A negative int cast to size_t becomes huge
// and is refused here as well.
void set_picture(const Ref<Image>& image, const std::vector<std::string>& pictures, std::size_t index) {
    if (image && index < pictures.size()) image->sprite = pictures[index];
}

}  // namespace

void GiftBox::GetGift() {
    show(button_DoubleReward, true);
    show(Moneybutton, false);
    if (button_open) button_open->text = "Open";
    show(panel_rewarded, false);
    // Only this reset makes the box openable again; close_gift leaves is_open true.
    is_open = false;
    show(money_gift, false);
    show_picture(skin_gift, false);
    show_picture(weapon_gift, false);
    set_picture(image_gift, boxes, closed_box);
    if (this_canvas) this_canvas->set_enabled(true);
    if (canvas_all_menu) canvas_all_menu->game_object().set_active(false);
    if (gift_particle_) {
        gift_particle_->game_object().set_active(true);
        gift_particle_->play();
    }
}

// One button serves both presses, and is_open tells them apart: the first press draws the gift and
// relabels the button, the next one closes.
void GiftBox::OpenGift() {
    if (!is_open) {
        set_picture(image_gift, boxes, open_box);
        SimulateReward();
        is_open = true;
        if (button_open) button_open->text = "Ok!";
        return;
    }
    close_gift();
}

void GiftBox::close_gift() {
    show(Moneybutton, true);
    if (this_canvas) this_canvas->set_enabled(false);
    if (canvas_all_menu) canvas_all_menu->game_object().set_active(true);
    if (gift_particle_) {
        gift_particle_->stop();
        gift_particle_->game_object().set_active(false);
    }
}

// Only asks for the advert; no money moves here. The second helping is added in SetDoubleReward.
void GiftBox::ButtonDoubleReward() {
    if (ms && ms->gm_script) ms->gm_script->ShowRewardedVideo(AdsReward::doubleReward);
}

bool GiftBox::hit() { return world().random().range(0, 10) >= hit_from; }

// Each ask of the shop reloads the stored flags first.
void GiftBox::SimulateReward() {
    const bool skins_left = ss && ss->IsExistNotBuyedSkins();
    const bool weapons_left = ss && ss->IsExistNotBuyedWeapons();
    // With both kinds left, 7 draws in 10 give money. The other 3 are split evenly by a second
    // draw of 0 or 1, so a skin and a weapon each come up 15 times in 100.
    if (skins_left && weapons_left) {
        if (!hit()) return MoneyReward();
        if (world().random().range(0, 2) != 0) return SetSkinReward();
        return SetWeaponReward();
    }
    // With one kind left there is no second draw, so that kind gets the full 3 in 10. With none
    // left, or no shop linked, the gift is money.
    if (skins_left) return hit() ? SetSkinReward() : MoneyReward();
    if (weapons_left) return hit() ? SetWeaponReward() : MoneyReward();
    MoneyReward();
}

void GiftBox::MoneyReward() {
    show(panel_rewarded, true);
    show(money_gift, true);
    // Kept in the member and not in a local, since the doubling must add exactly the amount shown
    // here.
    rand_money_reward_ = world().random().range(lowest_money_gift, money_gift_bound);
    if (money_gift_text) money_gift_text->text = std::to_string(rand_money_reward_);
    world().trace().write("gift", {{"kind", "money"}, {"amount", rand_money_reward_}});
    if (!ms || !ms->gm_script) return;
    GameManager& manager = *ms->gm_script;
    // The gift is banked as soon as the box opens, so closing it without an advert loses nothing.
    manager.money_all = saturating_add(manager.money_all, rand_money_reward_);
    manager.SaveMoney(true);
}

void GiftBox::SetWeaponReward() {
    show(panel_rewarded, true);
    show_picture(weapon_gift, true);
    // Uses ss without a test: SimulateReward comes here only after ss has reported an unowned
    // weapon. A new caller must make the same check first.
    const int index = ss->GetRandomWeaponNotBuyed();
    set_picture(weapon_gift, sprites_weapons, static_cast<std::size_t>(index));
    world().trace().write("gift", {{"kind", "weapon"}, {"index", index}});
}

void GiftBox::SetSkinReward() {
    show(panel_rewarded, true);
    show_picture(skin_gift, true);
    // Relies on SimulateReward's check of ss, as the weapon gift does.
    const int index = ss->GetRandomSkinNotBuyed();
    set_picture(skin_gift, sprites_skins, static_cast<std::size_t>(index));
    world().trace().write("gift", {{"kind", "skin"}, {"index", index}});
}

// The first helping is already in the balance, so only one more is added. A gift of 250 banks 250
// on opening and 250 here; the text then shows 500, while the trace records the 250 added now.
void GiftBox::SetDoubleReward() {
    if (ms && ms->gm_script) {
        GameManager& manager = *ms->gm_script;
        manager.money_all = saturating_add(manager.money_all, rand_money_reward_);
        manager.SaveMoney(true);
    }
    if (money_gift_text) money_gift_text->text = std::to_string(2 * rand_money_reward_);
    // Hidden after the doubling so that the same gift is not offered for it again; GetGift shows
    // it for the next box.
    show(button_DoubleReward, false);
    world().trace().write("gift", {{"kind", "doubled money"}, {"amount", rand_money_reward_}});
}

void GiftBox::remap_clone_links(const CloneMap& map) {
    map(gift_particle_);
    map(canvas_all_menu);
    map(this_canvas);
    map(image_gift);
    map(ss);
    map(money_gift_text);
    map(money_gift);
    map(skin_gift);
    map(weapon_gift);
    map(panel_rewarded);
    map(ms);
    map(button_open);
    map(Moneybutton);
    map(button_DoubleReward);
}

}  // namespace zw
