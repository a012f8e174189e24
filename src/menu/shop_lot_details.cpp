/*
 * Refreshes the details from the shop's present state every frame, so nothing has to notify it of
 * a new choice. The active scroll decides which part is filled in: the weapon bars or the skin's
 * bonus line. The missing sum is worked out separately and only while its panel is up.
 */
#include "menu/shop_lot_details.h"

#include <algorithm>
#include <string>

#include "manager/game_manager.h"
#include "menu/menu_script.h"
#include "menu/shop_script.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/game_object.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/text.h"
#include "weapons/guns.h"

namespace zw {
namespace {

void show(const Ref<GameObject>& object, bool shown) {
    if (object && object->active_self() != shown) object->set_active(shown);
}

void fill(const Ref<ProgressBar>& bar, float value, float best) {
    if (!bar) return;
    bar->maximum = best;
    bar->current = value;
}

}  // namespace

// A zero or negative interval or heat rate gives 0 rather than a division by zero. An interval of
// 0.1 s gives 60 / 0.1 = 600 shots a minute.
WeaponFigures weapon_figures(float damage, float time_betwen_shoots, float multiple_temp) {
    WeaponFigures figures;
    figures.damage = damage;
    figures.shots_per_minute = time_betwen_shoots > 0.0f ? 60.0f / time_betwen_shoots : 0.0f;
    figures.seconds_to_overheat = multiple_temp > 0.0f ? Guns::top_temperature / multiple_temp : 0.0f;
    return figures;
}

void ShopLotDetails::on_frame() {
    if (!shop) return;
    if (shop->weapon_scroll && shop->weapon_scroll->active_self()) show_weapon(shop->chosen_weapon());
    if (shop->skin_scroll && shop->skin_scroll->active_self()) show_skin_bonus(shop->chosen_skin());
    show_missing();
}

void ShopLotDetails::show_weapon(int weapon) {
    if (weapon < 0 || static_cast<std::size_t>(weapon) >= weapons.size()) return;
    // Takes a pointer to one member of WeaponFigures, so a single loop finds the top value for
    // each of the three bars.
    auto best = [this](float WeaponFigures::*figure) {
        float top = 0.0f;
        for (const WeaponFigures& one : weapons) top = std::max(top, one.*figure);
        return top;
    };
    const WeaponFigures& chosen = weapons[static_cast<std::size_t>(weapon)];
    fill(damage, chosen.damage, best(&WeaponFigures::damage));
    fill(fire_rate, chosen.shots_per_minute, best(&WeaponFigures::shots_per_minute));
    fill(firing_time, chosen.seconds_to_overheat, best(&WeaponFigures::seconds_to_overheat));
}

void ShopLotDetails::show_skin_bonus(int skin) {
    const auto bonus = static_cast<std::size_t>(MenuScript::start_bonus_of(skin));
    // The bonus number is the line's index: Armor (1) shows bonuses[1] and hides the other lines.
    for (std::size_t i = 0; i < bonuses.size(); ++i) show(bonuses[i], i == bonus);
}

// The price of the chosen lot of the open tab, less the banked money.
void ShopLotDetails::show_missing() {
    if (!missing || !shop->notEnoughMoneyPanel || !shop->notEnoughMoneyPanel->active_self()) return;
    const bool weapons_open = shop->weapon_scroll && shop->weapon_scroll->active_self();
    const std::vector<ShopScript::LOT>& lots = weapons_open ? shop->shop_items_weapons : shop->shop_items_skins;
    const int chosen = weapons_open ? shop->chosen_weapon() : shop->chosen_skin();
    if (chosen < 0 || static_cast<std::size_t>(chosen) >= lots.size()) return;
    const GameManager* manager = shop->ms ? shop->ms->gm_script.get() : nullptr;
    // Without a menu script or manager the banked money counts as 0, so the full price is shown as
    // missing.
    const int banked = manager != nullptr ? manager->GetMoney() : 0;
    // A price of 500 with 320 banked shows 180; with 600 banked the difference of -100 is raised
    // to 0.
    const std::string short_by = std::to_string(std::max(lots[static_cast<std::size_t>(chosen)].coast - banked, 0));
    if (missing->text != short_by) missing->text = short_by;
}

void ShopLotDetails::remap_clone_links(const CloneMap& map) {
    map(shop);
    map(damage);
    map(fire_rate);
    map(firing_time);
    for (Ref<GameObject>& bonus : bonuses) map(bonus);
    map(missing);
}

}  // namespace zw
