/*
 * Turns a menu index or a weapon name into the animator's "Guns" value and a hand pose. A menu
 * choice goes to the player first and then waits in a routine; a request by name goes straight to
 * the switching rule, where both paths meet. That rule compares the request with the last accepted
 * name, picks an immediate or a delayed draw, and starts the routine that holds the busy flag for
 * the length of the switch. A request made meanwhile is dropped, not queued.
 */
#include "weapons/vibor_orujia.h"

#include <array>

#include "engine/animation/animator.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "player/player_move.h"

namespace zw {
namespace {

struct WeaponDraw {
    std::string_view name;
    int animation;  // the value of "Guns" that draws it
    bool one_handed;
    float delay;  // seconds before a delayed draw
};

constexpr std::array<WeaponDraw, 8> weapon_draws{{{"Pistol", 1, true, 0.45f},
                                                   {"Automat", 2, false, 0.47f},
                                                   {"Shotgun", 3, false, 0.47f},
                                                   {"Uzi", 4, false, 0.57f},
                                                   {"RPG", 5, false, 0.47f},
                                                   {"Grenade", 6, true, 0.55f},
                                                   {"Flame", 7, false, 0.47f},
                                                   {"Minigun", 8, false, 0.47f}}};

// By weapon index of the menu and the HUD.
constexpr std::array<const char*, 7> weapon_names{"Pistol", "Automat", "Shotgun", "Uzi", "Flame", "Minigun", "RPG"};

// The pointer leads into the constant table, so it stays valid; null means the name has no draw,
// as for "NoWeapon".
const WeaponDraw* draw_of(std::string_view name) {
    for (const WeaponDraw& draw : weapon_draws) {
        if (draw.name == name) return &draw;
    }
    return nullptr;
}

constexpr double immediate_switch_seconds = 1.0;
constexpr double delayed_switch_rest_seconds = 0.8;
constexpr double draw_request_delay_seconds = 1.0;

}  // namespace

thread_local bool ViborOrujia::no_change = false;

std::string ViborOrujia::IntTostringWeapon(int weapon) {
    // The menu order differs from the "Guns" values: index 4 is "Flame", which draws with 7. Out
    // of range gives an empty name, which callers treat as no request.
    if (weapon < 0 || weapon >= static_cast<int>(weapon_names.size())) return {};
    return weapon_names[static_cast<std::size_t>(weapon)];
}

// An index the menu never hands over equips nothing.
void ViborOrujia::SetSelectedWeapons(int selected_weapons, const Mesh& mesh) {
    const std::string name = IntTostringWeapon(selected_weapons);
    if (name.empty()) return;
    if (player_move) player_move->FollowDelegats(name, mesh);
    start_routine(setWeapon(selected_weapons));
    const auto index = static_cast<std::size_t>(selected_weapons);
    if (image_of_gun && index < spritesWeapons.size()) image_of_gun->sprite = spritesWeapons[index];
    spritesWeapons.clear();
}

Routine ViborOrujia::setWeapon(int weapon) {
    co_await wait_seconds(draw_request_delay_seconds);
    OnHandButton(IntTostringWeapon(weapon));
}

void ViborOrujia::OnHandButton(const std::string& gm_name) {
    // Asking again for the weapon already requested changes nothing and starts no new lock.
    if (gm_name == prewious_gun || gm_name.empty() || is_run) return;
    const WeaponDraw* asked = draw_of(gm_name);
    if (asked == nullptr && gm_name != no_weapon) return;
    // Must be looked up before the next line overwrites the name, since the choice below compares
    // the old grip with the new.
    const WeaponDraw* previous = draw_of(prewious_gun);
    prewious_gun = gm_name;
    if (asked == nullptr) {
        set_guns(0);
        start_routine(wait_change());
        return;
    }
    const int hand = asked->one_handed ? 1 : 3;
    if (previous == nullptr) {
        if (player_move) player_move->Change_Hand(hand);
        set_guns(asked->animation);
        start_routine(wait_change());
    } else if (previous->one_handed == asked->one_handed) {
        // Same grip, such as Pistol to Grenade: the pose can stay, so "Guns" goes to 6 at once and
        // the lock lasts 1 second.
        no_change = true;
        set_guns(asked->animation);
        start_routine(wait_change());
    } else {
        // The grip changes, so -1 stands in until the delay is over. Pistol to Uzi waits 0.57
        // seconds, then sets 4 with hand 3, and unlocks 0.8 seconds later, 1.37 in all.
        set_guns(-1);
        if (asked->one_handed) no_change = false;
        start_routine(waitTime(hand, asked->animation, asked->delay));
    }
}

Routine ViborOrujia::waitTime(int hand, int anim, float time) {
    is_run = true;
    co_await wait_seconds(time);
    set_guns(anim);
    if (player_move) player_move->Change_Hand(hand);
    co_await wait_seconds(delayed_switch_rest_seconds);
    is_run = false;
}

Routine ViborOrujia::wait_change() {
    is_run = true;
    co_await wait_seconds(immediate_switch_seconds);
    is_run = false;
}

void ViborOrujia::OffOnListOfButtons(GameObject& target) { target.set_active(!target.active_self()); }

void ViborOrujia::set_guns(int value) {
    if (player_anim) player_anim->set_integer(hash_guns, value);
}

void ViborOrujia::remap_clone_links(const CloneMap& map) {
    map(player_move);
    map(player_anim);
    map(image_of_gun);
}

}  // namespace zw
