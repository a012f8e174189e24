/*
 * Steps the weapon panel and the player through time and checks how one weapon gives way to
 * another. A weapon comes in by index through SetSelectedWeapons or by name through
 * ask_for_weapon. The animation value changes first, while the visible object and the name in hand
 * follow from events in the clips. The tests therefore read the value, the pose layer and the
 * shown slots just before and just after each deadline. The last group calls the player's event
 * methods directly, with no panel request and no time passing.
 */
#include <gtest/gtest.h>

#include "weapons/carry_test_world.h"

namespace zw::testing {
namespace {

// In every row guns_value is slot + 1, but index and slot part ways after 3: index 4 is the Flame
// in slot 6 with value 7, and index 6 is the RPG in slot 4 with value 5.
struct Equipping {
    int index;
    int slot;
    int guns_value;
    int hand;
    const char* name;
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of the
// type it prints. Without it a failing row is shown as raw bytes.
void PrintTo(const Equipping& e, std::ostream* out) { *out << "index " << e.index << " " << e.name; }

class HandOver : public ::testing::TestWithParam<Equipping> {
protected:
    CarryWorld w;
};

// Weapon index, player slot and animation value are three numberings.
TEST_P(HandOver, MakesTheWeaponTheOneInHandAndDrawsItOnlyAfterASecond) {
    const Equipping& e = GetParam();
    PlayerMove& player = *w.scene.player;
    w.panel->SetSelectedWeapons(e.index, Mesh{"skin", {}});
    EXPECT_EQ(player.now_gun_script.get(), player.guns[static_cast<std::size_t>(e.slot)].script_this_gun.get());
    EXPECT_EQ(w.panel->image_of_gun->sprite, "picture " + std::to_string(e.index));
    EXPECT_TRUE(w.panel->spritesWeapons.empty());

    // One frame short of the deadline nothing has changed: value 0 and layer 2, the pose of empty
    // hands. The 64th frame sets the value and the pose together.
    w.scene.frames(63);
    EXPECT_EQ(w.guns_value(), 0);
    EXPECT_EQ(w.shown_count(), 0);
    EXPECT_EQ(player.runAnim_layer, 2);
    w.scene.frames(1);
    EXPECT_EQ(w.guns_value(), e.guns_value);
    EXPECT_EQ(player.runAnim_layer, e.hand);
    EXPECT_EQ(w.shown_count(), 0) << "the object waits for the draw clip's event";

    w.scene.world.run_seconds(0.5f, frame_seconds);
    EXPECT_TRUE(w.shown(e.slot));
    // The count goes with the slot check because shown(slot) alone would also pass if a second
    // weapon were visible.
    EXPECT_EQ(w.shown_count(), 1);
    EXPECT_EQ(player.gun_in_hand, e.name);
    EXPECT_EQ(w.panel->requested_weapon(), e.name);
}

// Slot 5 has no row here. It belongs to the grenade, which the tests below reach by name.
INSTANTIATE_TEST_SUITE_P(EveryWeaponIndex, HandOver,
                         ::testing::Values(Equipping{0, 0, 1, 1, "Pistol"}, Equipping{1, 1, 2, 3, "Automat"},
                                           Equipping{2, 2, 3, 3, "Shotgun"}, Equipping{3, 3, 4, 3, "Uzi"},
                                           Equipping{4, 6, 7, 3, "Flame"}, Equipping{5, 7, 8, 3, "Minigun"},
                                           Equipping{6, 4, 5, 3, "RPG"}));

class Switching : public ::testing::Test {
protected:
    PlayerMove& player() { return *w.scene.player; }
    CarryWorld w;
};

TEST_F(Switching, RequestsDuringAnImmediateSwitchAreIgnoredForExactlyOneSecond) {
    w.panel->SetSelectedWeapons(1, Mesh{"skin", {}});
    w.scene.frames(64);
    ASSERT_EQ(w.guns_value(), 2);
    // The draw happened at frame 64 and the rest lasts another 64 frames, so after 63 of them
    // requests are still refused. A refusal leaves both the value and the requested name alone.
    w.scene.frames(63);
    ASSERT_TRUE(w.panel->is_switching());
    w.panel->ask_for_weapon("Shotgun");
    EXPECT_EQ(w.guns_value(), 2);
    EXPECT_EQ(w.panel->requested_weapon(), "Automat");
    w.scene.frames(1);
    EXPECT_FALSE(w.panel->is_switching());
    w.panel->ask_for_weapon("Shotgun");
    // Automat and Shotgun share pose layer 3, so the new value is set inside the call, with no -1
    // in between.
    EXPECT_EQ(w.guns_value(), 3);
    EXPECT_EQ(w.panel->requested_weapon(), "Shotgun");
}

TEST_F(Switching, TheWeaponAlreadyAskedForAndUnknownNamesAreIgnored) {
    w.equip(1);
    // "Automat" is refused because it is the current request, the others because the panel knows
    // no such weapon. "Non" means empty hands to the player's Gun method, but not to the panel. A
    // refused name must not start the rest period either, or it would block the next real request.
    for (const char* name : {"Automat", "", "Bazooka", "Non", "All"}) {
        w.panel->ask_for_weapon(name);
        EXPECT_FALSE(w.panel->is_switching()) << name;
        EXPECT_EQ(w.guns_value(), 2) << name;
        EXPECT_EQ(w.panel->requested_weapon(), "Automat") << name;
    }
}

// Put away at once, empty hands when the old weapon has left, the pistol's
// value and pose after 0.45 s, and no request for 0.45 + 0.8 s in all.
TEST_F(Switching, FromTwoHandsToThePistolPutsAwayDrawsLateAndRestsAfterwards) {
    // The checks around 0.45 s lie only 6 ms apart, which calls for steps finer than that. A power
    // of two also adds up without rounding error.
    constexpr float fine = 1.0f / 1024.0f;
    w.equip(1);
    ASSERT_EQ(player().gun_in_hand, "Automat");
    // Read before the request, because every deadline below is counted from this moment.
    const double asked_at = w.scene.world.clock().time();
    w.panel->ask_for_weapon("Pistol");
    // The value is -1 while the old weapon is put away and the new one has not been drawn yet.
    EXPECT_EQ(w.guns_value(), -1);
    EXPECT_TRUE(w.panel->is_switching());

    w.run_until(asked_at, 0.4, fine);
    EXPECT_EQ(player().runAnim_layer, 2) << "the put-away event empties the hands";
    EXPECT_EQ(w.shown_count(), 0);
    EXPECT_EQ(player().gun_in_hand, "");
    w.run_until(asked_at, 0.446, fine);
    EXPECT_EQ(w.guns_value(), -1);
    w.run_until(asked_at, 0.452, fine);
    EXPECT_EQ(w.guns_value(), 1);
    EXPECT_EQ(player().runAnim_layer, 1);

    // The rest ends at 0.45 + 0.8 = 1.25 s, so 1.246 s is still inside it and 1.253 s is past it.
    w.run_until(asked_at, 1.246, fine);
    EXPECT_TRUE(w.shown(0));
    EXPECT_EQ(player().now_gun_script.get(), player().guns[0].script_this_gun.get());
    w.panel->ask_for_weapon("Shotgun");
    EXPECT_EQ(w.panel->requested_weapon(), "Pistol") << "still resting after the draw";
    w.run_until(asked_at, 1.253, fine);
    EXPECT_FALSE(w.panel->is_switching());
    w.panel->ask_for_weapon("Shotgun");
    EXPECT_EQ(w.panel->requested_weapon(), "Shotgun");
}

// The old weapon is given by index because equip takes one, the new weapon by name because the
// panel does. The delay is in seconds and goes with the weapon being drawn.
struct DelayedDraw {
    int from_index;
    const char* to;
    int to_value;
    int hand;
    double delay;
};

void PrintTo(const DelayedDraw& d, std::ostream* out) { *out << "index " << d.from_index << " to " << d.to; }

class DelayedSwitch : public ::testing::TestWithParam<DelayedDraw> {
protected:
    CarryWorld w;
};

// Between hand classes the new value waits the weapon's own delay.
TEST_P(DelayedSwitch, SetsTheNewValueAfterTheWeaponsDelay) {
    constexpr float fine = 1.0f / 1024.0f;
    const DelayedDraw& d = GetParam();
    w.equip(d.from_index);
    const double asked_at = w.scene.world.clock().time();
    w.panel->ask_for_weapon(d.to);
    EXPECT_EQ(w.guns_value(), -1);
    // For the Uzi, with a delay of 0.57 s, the value is still -1 at 0.567 s and is 4 at 0.572 s.
    // The rest then ends at 1.37 s and is checked at 1.367 s and 1.373 s.
    w.run_until(asked_at, d.delay - 0.003, fine);
    EXPECT_EQ(w.guns_value(), -1);
    w.run_until(asked_at, d.delay + 0.002, fine);
    EXPECT_EQ(w.guns_value(), d.to_value);
    EXPECT_EQ(w.scene.player->runAnim_layer, d.hand);
    w.run_until(asked_at, d.delay + 0.8 - 0.003, fine);
    EXPECT_TRUE(w.panel->is_switching());
    w.run_until(asked_at, d.delay + 0.8 + 0.003, fine);
    EXPECT_FALSE(w.panel->is_switching());
}

// Each row crosses between pose layers 1 and 3. A pair within one layer would get its value at
// once and never show -1.
INSTANTIATE_TEST_SUITE_P(EachDelay, DelayedSwitch,
                         ::testing::Values(DelayedDraw{0, "Automat", 2, 3, 0.47}, DelayedDraw{0, "Uzi", 4, 3, 0.57},
                                           DelayedDraw{0, "Minigun", 8, 3, 0.47}, DelayedDraw{2, "Pistol", 1, 1, 0.45},
                                           DelayedDraw{6, "Grenade", 6, 1, 0.55}));

TEST_F(Switching, BetweenThePistolAndTheGrenadeThePoseStaysAndTheGrenadeLevelsTheAim) {
    w.equip(0);
    ASSERT_EQ(player().runAnim_layer, 1);
    // The aim is raised first, otherwise the zero at the end would prove nothing.
    w.scene.animator->set_float("TestUP", 0.7f);
    w.panel->ask_for_weapon("Grenade");
    // A switch within one hand class sets this mark. The put-away event reads it, leaves the pose
    // alone instead of going to layer 2, and clears it.
    EXPECT_TRUE(ViborOrujia::no_change);
    EXPECT_EQ(w.guns_value(), 6);
    // At 0.35 s the put-away event has passed and the draw event has not, hence a cleared mark and
    // no visible weapon.
    w.scene.world.run_seconds(0.35f, frame_seconds);
    EXPECT_EQ(player().runAnim_layer, 1) << "the put-away event keeps the pose";
    EXPECT_FALSE(ViborOrujia::no_change);
    EXPECT_EQ(w.shown_count(), 0);
    w.scene.world.run_seconds(0.5f, frame_seconds);
    EXPECT_TRUE(w.shown(5));
    EXPECT_EQ(player().gun_in_hand, "Grenade");
    EXPECT_FLOAT_EQ(w.scene.animator->get_float("TestUP"), 0.0f);
}

TEST_F(Switching, BetweenTwoHandedWeaponsThePoseStaysAndOtherDrawsLeaveTheAim) {
    w.equip(1);
    // The same raised aim as in the grenade test, but here it has to survive the draw.
    w.scene.animator->set_float("TestUP", 0.7f);
    w.panel->ask_for_weapon("Minigun");
    EXPECT_TRUE(ViborOrujia::no_change);
    EXPECT_EQ(w.guns_value(), 8);
    w.scene.world.run_seconds(0.9f, frame_seconds);
    EXPECT_EQ(player().runAnim_layer, 3);
    EXPECT_TRUE(w.shown(7));
    EXPECT_EQ(w.shown_count(), 1);
    EXPECT_FLOAT_EQ(w.scene.animator->get_float("TestUP"), 0.7f);
}

TEST_F(Switching, FromThePistolToTwoHandsLeavesTheKeepPoseMarkAsItIs) {
    w.equip(0);
    // Set by hand to stand for a mark left over from before. A request that crosses hand classes
    // neither sets nor clears it.
    ViborOrujia::no_change = true;
    w.panel->ask_for_weapon("Automat");
    EXPECT_EQ(w.guns_value(), -1);
    EXPECT_TRUE(ViborOrujia::no_change);
    // The put-away event honours the mark once and clears it.
    w.scene.world.run_seconds(0.4f, frame_seconds);
    EXPECT_EQ(player().runAnim_layer, 1);
    EXPECT_FALSE(ViborOrujia::no_change);
    // The kept pose is only temporary: the Automat's delayed draw sets layer 3 whatever the mark
    // did.
    w.scene.world.run_seconds(1.0f, frame_seconds);
    EXPECT_EQ(player().runAnim_layer, 3);
    EXPECT_TRUE(w.shown(1));
}

TEST_F(Switching, NoWeaponPutsTheWeaponAwayAndEmptiesTheHands) {
    w.equip(2);
    w.panel->ask_for_weapon("NoWeapon");
    // The value goes straight to 0 and not to -1, since no draw follows. The rest period still
    // applies, as the checks at 0.5 s and 1 s show.
    EXPECT_EQ(w.guns_value(), 0);
    w.scene.world.run_seconds(0.5f, frame_seconds);
    EXPECT_EQ(player().runAnim_layer, 2);
    EXPECT_EQ(w.shown_count(), 0);
    EXPECT_EQ(player().gun_in_hand, "");
    EXPECT_TRUE(w.panel->is_switching());
    w.scene.world.run_seconds(0.5f, frame_seconds);
    EXPECT_FALSE(w.panel->is_switching());
}

TEST_F(Switching, TheHandOverWorksOncePerSceneAndAnUnknownIndexEquipsNothing) {
    // Index 7 is one past the last row of EveryWeaponIndex. The 1.5 s wait outlasts the one second
    // after which a known index would have set its value.
    w.panel->SetSelectedWeapons(7, Mesh{"skin", {}});
    w.scene.world.run_seconds(1.5f, frame_seconds);
    EXPECT_FALSE(player().now_gun_script);
    EXPECT_EQ(w.guns_value(), 0);
    EXPECT_EQ(w.panel->requested_weapon(), "NoWeapon");
}

class GunEvent : public ::testing::Test {
protected:
    PlayerMove& player() { return *w.scene.player; }
    CarryWorld w;
};

TEST_F(GunEvent, ShowsTheNamedWeaponAndIgnoresOtherNames) {
    player().Gun("Flame");
    EXPECT_TRUE(w.shown(6));
    EXPECT_EQ(player().gun_in_hand, "Flame");
    player().Gun("Bogus");
    player().Gun("");
    EXPECT_EQ(w.shown_count(), 1);
    EXPECT_EQ(player().gun_in_hand, "Flame");
}

TEST_F(GunEvent, NonEmptiesTheHandsAndHidesEverySlot) {
    player().Change_Hand(3);
    player().Gun("RPG");
    // Gun shows a weapon without hiding the one shown before, so both stay visible until "Non"
    // clears every slot. The hand was set to 3 beforehand to make the change to layer 2 visible.
    player().Gun("Pistol");
    ASSERT_EQ(w.shown_count(), 2);
    player().Gun("Non");
    EXPECT_EQ(w.shown_count(), 0);
    EXPECT_EQ(player().gun_in_hand, "");
    EXPECT_EQ(player().runAnim_layer, 2);
}

TEST_F(GunEvent, DeactivatingByNameHidesOnlyThePistol) {
    player().Gun("Pistol");
    player().Gun("Shotgun");
    player().DeactivateGun("Shotgun");
    // DeactivateGun does nothing for the shotgun, so both weapons remain. For the pistol it hides
    // slot 0 and empties gun_in_hand, even with slot 2 still shown.
    EXPECT_EQ(w.shown_count(), 2);
    player().DeactivateGun("Pistol");
    EXPECT_FALSE(w.shown(0));
    EXPECT_TRUE(w.shown(2));
    EXPECT_EQ(player().gun_in_hand, "");
}

}  // namespace
}  // namespace zw::testing
