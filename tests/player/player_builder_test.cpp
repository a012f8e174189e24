/*
 * Builds the player from the shipped assets as the game scene does, then checks the weapon slots,
 * the hand-over from the menu and the timing of weapon switches. A hand-over sets the gun script
 * and bonus at once, but the visible change runs over game time: a delay, the draw clip, then the
 * blend of an animation layer. The tests step the world to moments just before and after each
 * stage, so they depend on the lengths of the shipped clips. The last tests cover the frame order
 * that weapon heating needs, the fire panel and a broken weapon file.
 */
#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include <gtest/gtest.h>

#include "manager/game_manager.h"
#include "engine/animation/animator.h"
#include "engine/installation/engine_systems.h"
#include "engine/input/input_codes.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input_provider.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/text.h"
#include "engine/ui/touch_panel.h"
#include "player/player_move.h"
#include "scenes/animation_methods.h"
#include "scenes/player_builder.h"
#include "waves/zombie_pool_test.h"
#include "weapons/guns.h"
#include "weapons/vibor_orujia.h"

namespace zw {
namespace {

// A power of two, so adding up frames gives exact times with no rounding drift.
constexpr float frame = 1.0f / 64.0f;

// The animation methods are registered before the load. The static result is read from disk once
// and shared by every test in the process.
std::shared_ptr<const PlayerAssets> shipped_player_assets() {
    register_game_animation_methods();
    static const PlayerAssetsLoad load = load_player_assets(default_content_folder());
    EXPECT_TRUE(load.assets) << load.problem;
    return load.assets;
}

// The player as the game scene builds it, with a manager reached through a
// spawner that is never switched on.
class BuiltPlayer : public ::testing::Test {
protected:
    void SetUp() override {
        install_engine_systems(world);
        // The provider is installed after the engine systems, since it lives in the input system
        // they create.
        sticks = &world.system<InputSystem>()->input().use_provider<ScriptedInputProvider>();
        manager = &world.create_object("Manager").add_component<GameManager>();
        round_money = &world.create_object("Round money").add_component<Text>();
        ArenaLayout arena;
        arena.player_position = Vector3{2.0f, 0.0f, 3.0f};
        player = &build_player(world, arena, *round_money, *shipped_player_assets());
        GameObject& spawner = world.create_object("Spawner");
        spawner.set_active(false);
        spawner.add_component<ZombiePoolTest>().gm_script = *manager;
        // The player reaches the manager through this link, so it is set before the first frame
        // runs the set-ups.
        player->zpt = *spawner.get_component<ZombiePoolTest>();
        world.run_frame(frame);
    }

    Animator& animator() { return *player->game_object().get_component<Animator>(); }
    // Slot 1, the weapon named "Automat".
    Guns& rifle() { return *player->guns[1].script_this_gun; }

    void hand_over(int weapon, StartImprovments bonus = StartImprovments::Nothing) {
        // The bonus has to be on the manager before the selection, which applies it within the
        // call.
        manager->start_improvemts = bonus;
        player->weapon_select->SetSelectedWeapons(weapon, Mesh{"skin", {}});
    }

    World world{11};
    ScriptedInputProvider* sticks = nullptr;
    GameManager* manager = nullptr;
    Text* round_money = nullptr;
    PlayerMove* player = nullptr;
};

TEST_F(BuiltPlayer, CarriesEveryWeaponInItsSlotSwitchedOff) {
    const std::array<const char*, 8> names{"Pistol", "Automat", "Shotgun", "Uzi", "RPG", "Grenade", "Flame", "Minigun"};
    // The entry for slot 5 is only a filler: the loop skips the kind check for the grenade.
    const std::array<TypeOfGun, 8> kinds{TypeOfGun::Pistol, TypeOfGun::Automat, TypeOfGun::Shotgun, TypeOfGun::Uzis,
                                         TypeOfGun::RPG,    TypeOfGun::Pistol,  TypeOfGun::Flametrow,
                                         TypeOfGun::Minigun};
    for (std::size_t slot = 0; slot < player->guns.size(); ++slot) {
        ASSERT_TRUE(player->guns[slot].gun) << slot;
        EXPECT_EQ(player->guns[slot].gun->name(), names[slot]);
        EXPECT_FALSE(player->guns[slot].gun->active_self()) << slot;
        // The grenade has no weapon component: it is never fired.
        if (slot == 5) {
            EXPECT_FALSE(player->guns[slot].script_this_gun);
        } else {
            ASSERT_TRUE(player->guns[slot].script_this_gun) << slot;
            EXPECT_EQ(player->guns[slot].script_this_gun->type, kinds[slot]) << slot;
        }
    }
    EXPECT_FLOAT_EQ(rifle().time_betwen_shoots, 0.1f);
    EXPECT_TRUE(approx_equal(player->transform().position(), Vector3{2.0f, 0.0f, 3.0f}));
    EXPECT_EQ(player->game_object().tag(), "Player");
    EXPECT_NE(world.find_with_tag("AttackCollider"), nullptr);
    EXPECT_NE(world.find_with_tag("ColliderBullet"), nullptr);
    EXPECT_TRUE(player->text_hp);
    EXPECT_TRUE(player->pbp_exp);
    EXPECT_EQ(player->text_roundMoney.get(), round_money);
    EXPECT_EQ(animator().layer_count(), 8);
}

TEST_F(BuiltPlayer, TheHandOverEquipsTheChosenWeaponWithItsBonusAndDrawsItASecondLater) {
    const float base_damage = rifle().Damage;
    hand_over(1, StartImprovments::Damage);
    EXPECT_EQ(player->now_gun_script.get(), &rifle());
    // Both figures are raised, so later damage perks, which add a share of start_damage, build on
    // the bonus too.
    EXPECT_FLOAT_EQ(rifle().Damage, base_damage * 1.5f);
    EXPECT_FLOAT_EQ(rifle().start_damage, base_damage * 1.5f);
    EXPECT_FLOAT_EQ(player->speed_character, 5.0f);
    EXPECT_FLOAT_EQ(player->HP_current, player->HP_max);
    EXPECT_EQ(player->weapon_select->image_of_gun->sprite, "weapon_automat");

    // At 0.95 s nothing may have changed yet; at 1.05 s the delay of one second is over and the
    // draw has begun, with the weapon object still hidden.
    world.run_seconds(0.95f, frame);
    EXPECT_EQ(animator().get_integer("Guns"), 0);
    EXPECT_FALSE(player->guns[1].gun->active_self());
    world.run_seconds(0.1f, frame);
    EXPECT_EQ(animator().get_integer("Guns"), 2);
    EXPECT_EQ(player->runAnim_layer, 3);
    EXPECT_TRUE(player->weapon_select->is_switching());
    EXPECT_FALSE(player->guns[1].gun->active_self());

    // The draw clip's event shows the weapon object.
    world.run_seconds(0.4f, frame);
    EXPECT_TRUE(player->guns[1].gun->active_self());
    EXPECT_EQ(player->gun_in_hand, "Automat");
    EXPECT_FLOAT_EQ(player->time_beetwen_guns, rifle().time_betwen_shoots);
    // About 2.05 s after the hand-over the layer of the two-handed pose has full weight and the
    // switch is finished.
    world.run_seconds(0.6f, frame);
    EXPECT_FLOAT_EQ(animator().get_layer_weight(6), 1.0f);
    EXPECT_FALSE(player->weapon_select->is_switching());
}

TEST_F(BuiltPlayer, ThePistolTakesTheOneHandedPose) {
    hand_over(0, StartImprovments::Speed);
    EXPECT_FLOAT_EQ(player->speed_character, 7.5f);
    // Long enough for the delay of a second and the draw clip's event, so the pistol is already
    // visible.
    world.run_seconds(1.6f, frame);
    // The pistol uses run layer 1 and pose layer 5, where the rifle uses 3 and 6.
    EXPECT_EQ(player->runAnim_layer, 1);
    EXPECT_TRUE(player->guns[0].gun->active_self());
    EXPECT_EQ(player->gun_in_hand, "Pistol");
    EXPECT_FLOAT_EQ(animator().get_layer_weight(5), 1.0f);
}

TEST_F(BuiltPlayer, FromTwoHandsToThePistolPutsAwayFirstAndDrawsAfterTheDelay) {
    hand_over(1);
    // Lets the first switch finish, so the second one starts from settled hands.
    world.run_seconds(2.1f, frame);
    ASSERT_EQ(player->gun_in_hand, "Automat");
    ViborOrujia& panel = *player->weapon_select;
    // setWeapon() gives a routine that moves on with the frames, so it has to be handed to
    // start_routine().
    panel.start_routine(panel.setWeapon(0));
    world.run_seconds(1.0f, frame);
    // The value -1 plays the put-away clip; the draws use 1 for the pistol and 2 for the rifle.
    EXPECT_EQ(animator().get_integer("Guns"), -1);
    EXPECT_TRUE(panel.is_switching());
    // The put-away clip's event empties the hands and hides the rifle.
    world.run_seconds(0.35f, frame);
    EXPECT_EQ(player->runAnim_layer, 2);
    EXPECT_FALSE(player->guns[1].gun->active_self());
    EXPECT_EQ(player->gun_in_hand, "");
    // The draw follows about 1.5 s after the start, once the hands are empty. The pistol shows by
    // 1.9 s, but the switch lasts until its pose has blended in.
    world.run_seconds(0.15f, frame);
    EXPECT_EQ(animator().get_integer("Guns"), 1);
    EXPECT_EQ(player->runAnim_layer, 1);
    world.run_seconds(0.4f, frame);
    EXPECT_TRUE(player->guns[0].gun->active_self());
    EXPECT_EQ(player->now_gun_script.get(), player->guns[0].script_this_gun.get());
    EXPECT_TRUE(panel.is_switching());
    world.run_seconds(0.45f, frame);
    EXPECT_FALSE(panel.is_switching());
}

// There are eight slots, 0 to 7. Two seconds cover the delay, so a draw that came late would be
// seen as well.
TEST_F(BuiltPlayer, AnIndexTheMenuNeverGivesEquipsNothing) {
    hand_over(9);
    world.run_seconds(2.0f, frame);
    EXPECT_FALSE(player->now_gun_script);
    EXPECT_EQ(animator().get_integer("Guns"), 0);
}

// Heating needs the weapon's frame step to see the request the player made
// in the same frame, so the player's step must come first in every frame.
TEST_F(BuiltPlayer, ThePlayersFrameStepRunsBeforeItsWeaponsSoFiringHeats) {
    // The position in this list stands for the order in which objects are stepped, so an object
    // created earlier comes first.
    const std::vector<GameObject*> objects = world.objects();
    const auto place = [&](const GameObject& object) {
        return std::find(objects.begin(), objects.end(), &object) - objects.begin();
    };
    EXPECT_LT(place(player->game_object()), place(rifle().game_object()));

    hand_over(1);
    // Past the draw clip's event, as a weapon still switched off would get no frame step and could
    // not heat.
    world.run_seconds(1.6f, frame);
    ASSERT_TRUE(rifle().is_active_and_enabled());
    player->is_shhot = true;
    sticks->press(key_right_stick_touched);
    int requests_seen = 0;
    for (int i = 0; i < 64; ++i) {
        world.run_frame(frame);
        if (player->shhot) {
            // A zero shows that the weapon's step ran after the player's and saw the request in
            // this same frame.
            EXPECT_EQ(rifle().time_no_shoot, 0.0f);
            ++requests_seen;
        }
    }
    // The wait of 0.1 s is 6.4 frames. Rounded up to 7 frames a shot, 64 frames still hold nine
    // requests.
    EXPECT_GE(requests_seen, 9);
    EXPECT_GT(rifle().temp, 0.5f);
}

TEST_F(BuiltPlayer, TheFirePanelFlipsFireOnEachTouchInAndOut) {
    TouchPanel* panel = world.find_object_of_type<TouchPanel>();
    ASSERT_NE(panel, nullptr);
    // Entering and leaving both flip the same flag, so the result depends on fire being off at the
    // start.
    panel->pointer_enter();
    EXPECT_TRUE(player->is_shhot);
    panel->pointer_leave();
    EXPECT_FALSE(player->is_shhot);
}

TEST(PlayerAssetsLoading, ABrokenWeaponFileNamesItsFile) {
    // The process id keeps test processes running side by side out of each other's folder.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("zw_player_assets_test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    {
        // The stream is a temporary, closed and flushed at the end of this statement, so the load
        // below sees the whole file.
        std::ofstream(folder / "weapons.json") << R"({"weapons": [{"name": "Pistol", "Damage": 1, "force": "hard"}]})";
    }
    const PlayerAssetsLoad load = load_player_assets(folder);
    EXPECT_FALSE(load.assets);
    // The folder holds nothing but this file, so the message also shows that the weapon fault is
    // reported ahead of any other asset that is absent.
    EXPECT_EQ(load.problem, (folder / "weapons.json").string() + ": /weapons/0/force: expected a 32-bit integer, found a string");
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace zw
