#pragma once
// What the shop says of the lot chosen in the open tab: a weapon's figures
// as bars (damage, fire rate, how long it fires before it overheats), a
// skin's start bonus, and, when the money falls short, by how much. Front
// end only: it reads the shop and the banked money and changes nothing the
// game keeps; the words are the widgets' own, from the text table.
#include <array>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace zw {

class ProgressBar;
class ShopScript;
class Text;

// A weapon's figures as the shop shows them, worked out from its tuning.
struct WeaponFigures {
    float damage = 0.0f;
    float shots_per_minute = 0.0f;
    float seconds_to_overheat = 0.0f;
};

// From the tuning's damage, seconds between shots and heat per second of firing.
WeaponFigures weapon_figures(float damage, float time_betwen_shoots, float multiple_temp);

class ShopLotDetails : public Cloneable<ShopLotDetails> {
public:
    Ref<ShopScript> shop;
    // By weapon lot; each bar's maximum is the best of all the weapons.
    std::vector<WeaponFigures> weapons;
    Ref<ProgressBar> damage;
    Ref<ProgressBar> fire_rate;
    Ref<ProgressBar> firing_time;
    // One line per start bonus, by its number (Nothing first); the chosen skin's shows.
    std::array<Ref<GameObject>, 6> bonuses;
    // In the not-enough-money panel: the coins still missing.
    Ref<Text> missing;

    void on_frame() override;
    void remap_clone_links(const CloneMap& map) override;

private:
    void show_weapon(int weapon);
    void show_skin_bonus(int skin);
    void show_missing();
};

}  // namespace zw
