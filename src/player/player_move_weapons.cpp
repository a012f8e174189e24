// The player's side of the weapons: the shot cadence, the hand-over of the
// round's weapon, and showing and hiding weapon objects as the draw and
// put-away clips say.
#include <array>
#include <string_view>
#include <utility>

#include "manager/game_manager.h"
#include "engine/animation/animator.h"
#include "engine/scene/game_object.h"
#include "engine/visibility/renderer.h"
#include "player/player_move.h"
#include "weapons/guns.h"
#include "weapons/vibor_orujia.h"

namespace zw {
namespace {

// Weapon names to player slots; the rocket launcher and the grenade sit
// between the uzis and the flamethrower.
constexpr std::array<std::pair<std::string_view, int>, 8> weapon_slots{{{"Pistol", 0},
                                                                         {"Automat", 1},
                                                                         {"Shotgun", 2},
                                                                         {"Uzi", 3},
                                                                         {"RPG", 4},
                                                                         {"Grenade", 5},
                                                                         {"Flame", 6},
                                                                         {"Minigun", 7}}};
// Must match the "Grenade" entry in the table above; SetActiveGun compares against it.
constexpr int grenade_slot = 5;

}  // namespace

// Called by fire on each frame while firing is on; time_between_shot, which on_frame counts down,
// sets the cadence. While okolo_steni is set it leaves before touching the timer. An overheated
// weapon makes no request, but the wait starts over all the same.
void PlayerMove::Shooting() {
    if (okolo_steni) return;
    if (time_between_shot > 0.0f) {
        if (anim) anim->set_integer(hash_shoot, -1);
        return;
    }
    if (!peregrev) {
        if (anim) anim->set_integer(hash_shoot, 1);
        shhot = true;
        fire_time_of_request = time_shooting;
    }
    time_between_shot = time_beetwen_guns;
}

// A toggle, so calls must come in pairs; fire reads the flag each frame.
void PlayerMove::is_ShootingPanel() { is_shhot = !is_shhot; }

// Matches the exact spelling, case included: "Uzi" gives 3, "uzi" gives -1. Callers must test for
// -1 before indexing guns.
int PlayerMove::NameWeaponInInt(const std::string& name) const {
    for (const auto& [weapon, slot] : weapon_slots) {
        if (weapon == name) return slot;
    }
    return -1;
}

// The round's weapon becomes the one in hand before it is drawn, so that
// the start bonus lands on it.
void PlayerMove::FollowDelegats(const std::string& names_of_followers, const Mesh& mesh) {
    const int slot = NameWeaponInInt(names_of_followers);
    if (slot < 0) return;
    now_gun_script = guns[static_cast<std::size_t>(slot)].script_this_gun;
    if (now_gun_script) {
        // The base figures are recorded before SetStartImprovments runs, so they do not contain
        // the start bonus.
        now_gun_script->start_damage = now_gun_script->Damage;
        now_gun_script->start_time_betweenShots = now_gun_script->time_betwen_shoots;
    }
    SetStartImprovments(mesh);
}

// Meant for once per round: speed starts from a fixed 5, but Armor and HP_max grow from their
// current values, so a second call would add the bonus again. Armour of 100 becomes 115, and the
// speed bonus gives 7.5.
void PlayerMove::SetStartImprovments(const Mesh& mesh) {
    speed_character = start_speed_character = 5.0f;
    SetSkinPers(mesh);
    const GameManager* manager = game_manager();
    const StartImprovments bonus = manager != nullptr ? manager->start_improvemts : StartImprovments::Nothing;
    switch (bonus) {
        case StartImprovments::Armor: Armor = Armor + Armor * 0.15f; break;
        case StartImprovments::Health: HP_max = HP_max * 2.0f; break;
        case StartImprovments::Speed: speed_character = start_speed_character = 5.0f * 1.5f; break;
        default: break;
    }
    // Filled after the switch, so that a doubled maximum also starts full.
    HP_current = HP_max;
    SetTextToBar();
    if (now_gun_script) now_gun_script->SetStartImprovment(bonus);
}

void PlayerMove::SetSkinPers(const Mesh& mr) {
    if (mr_character) mr_character->set_shared_mesh(mr);
}

// "Non" puts everything away and changes the hand unless no_change is set. That flag holds for one
// call and is cleared here. A known weapon name shows that weapon, and unknown names are ignored.
void PlayerMove::Gun(const std::string& name_gun) {
    if (name_gun == "Non") {
        if (!ViborOrujia::no_change) Change_Hand(2);
        DeactivateGun("All");
        SetActiveGun("Non");
        ViborOrujia::no_change = false;
        return;
    }
    if (NameWeaponInInt(name_gun) >= 0) SetActiveGun(name_gun);
}

// Shows one weapon without hiding the others; hiding them is DeactivateGun's work.
void PlayerMove::SetActiveGun(const std::string& name_gun) {
    if (name_gun == "Non") {
        gun_in_hand.clear();
        return;
    }
    const int slot = NameWeaponInInt(name_gun);
    if (slot < 0) return;
    gun_in_hand = name_gun;
    switch_slot(slot, true);
    // Levels the upper body, which follows this value. test_Y is not reset, so the next
    // vertical_aim brings the old aim back.
    if (slot == grenade_slot && anim) anim->set_float(hash_TestUP, 0.0f);
}

// Acts on "Pistol" and "All" only; a name such as "Shotgun" changes nothing, not even gun_in_hand.
void PlayerMove::DeactivateGun(const std::string& name_gun) {
    if (name_gun == "Pistol") {
        gun_in_hand.clear();
        switch_slot(0, false);
    } else if (name_gun == "All") {
        gun_in_hand.clear();
        for (int slot = 0; slot < guns_slot_count; ++slot) switch_slot(slot, false);
    }
}

// The slot is not checked here, so callers must pass 0 up to guns_slot_count - 1. A slot with no
// object is skipped.
void PlayerMove::switch_slot(int slot, bool on) {
    const GunsClass& record = guns[static_cast<std::size_t>(slot)];
    if (record.gun) record.gun->set_active(on);
}

}  // namespace zw
