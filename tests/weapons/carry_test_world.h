#pragma once
// The player of the tiny arena carrying one weapon object per slot, each
// with a plain weapon on it, and the weapon panel that switches them. No
// weapon fires here: what matters is which object is shown when.
#include <array>
#include <string>

#include "engine/ui/image.h"
#include "player/player_test_world.h"
#include "weapons/pistol_gun.h"
#include "weapons/vibor_orujia.h"

namespace zw::testing {

class CarryWorld {
public:
    CarryWorld() {
        PlayerMove& player = *scene.player;
        for (std::size_t slot = 0; slot < player.guns.size(); ++slot) {
            GameObject& weapon = scene.world.create_object("Slot " + std::to_string(slot), &scene.body->transform());
            weapon.set_active(false);
            PistolGun& gun = scene.world.create_object("Laser", &weapon.transform()).add_component<PistolGun>();
            gun.pm = player;
            gun.Damage = 10.0f;
            gun.time_betwen_shoots = 0.25f;
            player.guns[slot] = PlayerMove::GunsClass{weapon, gun};
        }
        panel = &scene.world.create_object("Weapon panel", &scene.body->transform()).add_component<ViborOrujia>();
        panel->player_move = player;
        panel->player_anim = scene.animator;
        panel->image_of_gun = scene.world.create_object("Weapon picture").add_component<Image>();
        for (std::size_t i = 0; i < panel->spritesWeapons.size(); ++i) panel->spritesWeapons[i] = "picture " + std::to_string(i);
        player.weapon_select = *panel;
        ViborOrujia::no_change = false;
        scene.start();
    }

    // Hands over weapon `index` and runs until it is drawn and the panel free.
    void equip(int index) {
        panel->SetSelectedWeapons(index, Mesh{"skin", {}});
        scene.world.run_seconds(2.1f, frame_seconds);
    }

    int guns_value() const { return scene.animator->get_integer("Guns"); }
    bool shown(int slot) const { return scene.player->guns[static_cast<std::size_t>(slot)].gun->active_self(); }
    int shown_count() const {
        int count = 0;
        for (int slot = 0; slot < PlayerMove::guns_slot_count; ++slot) count += shown(slot) ? 1 : 0;
        return count;
    }
    // Runs frames of `dt` until `seconds` of game time have passed since `from`.
    void run_until(double from, double seconds, float dt) {
        while (scene.world.clock().time() + 1e-9 < from + seconds) scene.world.run_frame(dt);
    }

    PlayerWorld scene;
    ViborOrujia* panel = nullptr;
};

}  // namespace zw::testing
