/*
 * Checks the chooser that offers perks at a level-up, from the draw of the catalogue to the effect
 * on player and weapon. NewLevel() starts a ramp that slows the game and dims the screen, the
 * buttons appear once the game stands still, and a click applies the perk and ramps back. The
 * tests replace the catalogue before NewLevel() to make the draw predictable, then wait on
 * is_open() for the opening and on is_perks_selected for the closing. The second fixture adds a
 * weapon with round numbers, so that the result of each perk can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/effects/particle_system.h"
#include "engine/ui/image.h"
#include "player/life_test_world.h"
#include "weapons/pistol_gun.h"

namespace zw::testing {
namespace {

// Builds caption and icon from the number, so perk(9) reads "perk 9" and a test can tell from the
// text which entry a button shows.
Improvments::ImproveData perk(int number) {
    return Improvments::ImproveData{"perk " + std::to_string(number), "icon " + std::to_string(number), number};
}

class PerkChooser : public ::testing::Test {
protected:
    void SetUp() override { life.start(); }

    PlayerMove& player() { return life.player(); }
    Improvments& chooser() { return life.chooser(); }
    bool open() { return life.frames_until([this] { return chooser().is_open(); }); }
    // Waits for the end of the closing ramp, not for the tap. It holds at once if no chooser is
    // running, so call it only after one has been opened.
    bool closed() { return life.frames_until([this] { return !player().is_perks_selected; }); }
    // The catalogue offers only `numbers`, so button 1 shows one of them.
    void offer(const std::vector<int>& numbers) {
        // Replaces the whole catalogue. It has to happen before NewLevel() for that level to draw
        // from it.
        chooser().improves.clear();
        for (int number : numbers) chooser().improves.push_back(perk(number));
    }
    // A set, so a perk shown twice would make it smaller than three. Buttons left without a perk
    // add not_drawn as a member of their own.
    std::set<int> shown_numbers() {
        const auto& drawn = chooser().clicked_perks;
        return std::set<int>(drawn.begin(), drawn.end());
    }

    LifeWorld life;
};

TEST_F(PerkChooser, OpensByDimmingWhileTheGameSlowsToAStop) {
    Image& dimming = *chooser().fade_image;
    chooser().NewLevel();
    EXPECT_TRUE(player().is_perks_selected);
    EXPECT_TRUE(chooser().game_object().active_self());
    // The object is on from the start, but its buttons stay hidden until the ramp is over. The
    // sound has already started within NewLevel(), before any frame.
    EXPECT_FALSE(life.shown("Perk button 1"));
    EXPECT_EQ(life.clips_started("level_up"), 1u);
    life.frames(3);
    EXPECT_LT(life.clock().time_scale(), 1.0f);
    EXPECT_GT(dimming.color.a, 0.0f);
    EXPECT_FALSE(life.manager->game_is_paused);
    ASSERT_TRUE(open());
    EXPECT_FLOAT_EQ(life.clock().time_scale(), 0.0f);
    EXPECT_TRUE(life.manager->game_is_paused);
    EXPECT_FLOAT_EQ(dimming.color.a, 0.5f);
    EXPECT_EQ(dimming.color.r, 0.0f);
    EXPECT_TRUE(life.shown("Perk button 3"));
}

// Twelve levels are drawn one after another, as a single draw could be free of repeats by luck.
TEST_F(PerkChooser, TheShippedCatalogueAlwaysShowsThreeDifferentPerks) {
    for (int level = 0; level < 12; ++level) {
        chooser().NewLevel();
        ASSERT_TRUE(open());
        EXPECT_EQ(shown_numbers().size(), 3u) << level;
        for (int slot = 0; slot < Improvments::button_count; ++slot) {
            const Improvments::PerkStruct& button = chooser().buttons_perk[static_cast<std::size_t>(slot)];
            const int number = chooser().clicked_perks[static_cast<std::size_t>(slot)];
            ASSERT_GE(number, 0);
            ASSERT_LE(number, 5);
            // The caption and icon are the catalogue entry of the number shown.
            bool listed = false;
            for (const Improvments::ImproveData& entry : chooser().improves) {
                // Caption, icon and number must all match within one entry; a caption from one
                // entry with the icon of another does not count.
                listed |= entry.number_of_improvemt == number && entry.text_of_improvment == button.text_perk->text &&
                          entry.sprite_of_improvment == button.img->sprite;
            }
            EXPECT_TRUE(listed) << "slot " << slot;
        }
        life.button("Perk button 2").click();
        ASSERT_TRUE(closed());
    }
}

TEST_F(PerkChooser, ANumberListedTwiceShowsOnce) {
    offer({0, 0, 0, 5, 5, 3});
    chooser().NewLevel();
    ASSERT_TRUE(open());
    // Six entries hold just three different numbers, so all three must appear whatever the order
    // of the draw.
    EXPECT_EQ(shown_numbers(), (std::set<int>{0, 3, 5}));
}

// Fewer different perks than buttons: each shows once, the rest of the
// buttons are hidden, and the chooser opens and closes as ever.
TEST_F(PerkChooser, AShortCatalogueHidesTheButtonsLeftOverAndDoesNotHoldUpTheGame) {
    offer({4, 4});
    chooser().NewLevel();
    ASSERT_TRUE(open());
    EXPECT_EQ(chooser().clicked_perks[0], 4);
    EXPECT_EQ(chooser().clicked_perks[1], Improvments::not_drawn);
    EXPECT_TRUE(life.shown("Perk button 1"));
    EXPECT_FALSE(life.shown("Perk button 2"));
    EXPECT_FALSE(life.shown("Perk button 3"));
    life.button("Perk button 1").click();
    ASSERT_TRUE(closed());
    // The one perk offered was taken once: 100 * 1.5 = 150.
    EXPECT_FLOAT_EQ(player().HP_max, 150.0f);
    // A full catalogue again shows all three.
    offer({0, 1, 2});
    // The buttons hidden by the short catalogue have to be switched on again by this opening.
    chooser().NewLevel();
    ASSERT_TRUE(open());
    EXPECT_TRUE(life.shown("Perk button 3"));
}

TEST_F(PerkChooser, AnEmptyCatalogueDoesNotStopTheGame) {
    offer({});
    player().exp_current = 60.0f;
    chooser().NewLevel();
    // With nothing to offer, the chooser must not mark itself busy: there would be no button to
    // click and so no way to close it.
    EXPECT_FALSE(player().is_perks_selected);
    EXPECT_FLOAT_EQ(life.clock().time_scale(), 1.0f);
    // The level check still hands out a surplus, a second later.
    life.game_seconds(1.1f);
    EXPECT_EQ(player().PLAYER_LEVEL(), 2);
    EXPECT_FLOAT_EQ(life.clock().time_scale(), 1.0f);
}

TEST_F(PerkChooser, TapsCountOnlyWhileTheChooserIsFullyOpen) {
    offer({5, 5, 5, 5});
    chooser().NewLevel();
    life.frames(2);
    // Calls the handler directly, as the buttons are still hidden during the opening ramp.
    chooser().EventThisButton(1);
    EXPECT_FLOAT_EQ(player().Armor, 100.0f);
    ASSERT_TRUE(open());
    // Buttons are numbered from 1 to 3, so 0 and 4 are the nearest numbers outside the range and
    // must be ignored.
    chooser().EventThisButton(0);
    chooser().EventThisButton(4);
    EXPECT_FLOAT_EQ(player().Armor, 100.0f);
    life.button("Perk button 1").click();
    // Applied at the tap, before the closing ramp.
    EXPECT_FLOAT_EQ(player().Armor, 110.0f);
    EXPECT_FALSE(life.shown("Perk button 1"));
    life.frames(2);
    // A second tap during the closing ramp must not apply the perk again, which would give 121
    // instead of 110.
    chooser().EventThisButton(1);
    chooser().Resume();
    EXPECT_FLOAT_EQ(player().Armor, 110.0f);
}

// Each button, pressed as the player presses it, applies the perk it shows
// and no other.
TEST_F(PerkChooser, EveryButtonAppliesThePerkItShows) {
    // These three perks change three different player figures, speed, health and armour, so a
    // button applying the wrong one shows up in a figure that should have stayed the same.
    offer({3, 4, 5});
    for (int button = 1; button <= Improvments::button_count; ++button) {
        SCOPED_TRACE(::testing::Message() << "button " << button);
        chooser().NewLevel();
        ASSERT_TRUE(open());
        // Button names count from 1 and the array from 0. The draw decides which perk is here, so
        // the expected effect is chosen from this number.
        const int shown = chooser().clicked_perks[static_cast<std::size_t>(button - 1)];
        // Read afresh in each round, because perks taken in earlier rounds stay in force.
        const float speed = player().start_speed_character;
        const float health = player().HP_max;
        const float armour = player().Armor;
        life.button(("Perk button " + std::to_string(button)).c_str()).click();
        ASSERT_TRUE(closed());
        EXPECT_FLOAT_EQ(player().start_speed_character, shown == 3 ? speed * 1.05f : speed);
        EXPECT_FLOAT_EQ(player().HP_max, shown == 4 ? health * 1.5f : health);
        EXPECT_FLOAT_EQ(player().Armor, shown == 5 ? armour * 1.1f : armour);
    }
}

TEST_F(PerkChooser, ClosingRampsBackToExactlyOneAndClearAndSwitchesTheChooserOff) {
    chooser().NewLevel();
    ASSERT_TRUE(open());
    life.button("Perk button 1").click();
    EXPECT_FALSE(life.manager->game_is_paused);
    EXPECT_TRUE(player().is_perks_selected);
    std::vector<float> scales;
    // The condition doubles as a recorder. It runs once before the first frame, so the first scale
    // stored is the one the click itself has set, 0.04.
    ASSERT_TRUE(life.frames_until([&] {
        if (!player().is_perks_selected) return true;
        scales.push_back(life.clock().time_scale());
        return false;
    }));
    EXPECT_NEAR(scales.front(), 0.04f, 1e-4f);
    EXPECT_FLOAT_EQ(life.clock().time_scale(), 1.0f);
    EXPECT_FLOAT_EQ(chooser().fade_image->color.a, 0.0f);
    EXPECT_FALSE(chooser().game_object().active_self());
    EXPECT_FALSE(chooser().achivments_sound->is_playing());
}

// A level reached while the chooser is still busy with the last one gets a
// chooser of its own once that one has closed: every level offers its perk.
TEST_F(PerkChooser, ALevelUpWhileTheChooserIsBusyOpensItAgainAfterwards) {
    // One perk listed four times fills only button 1, so each chooser taken multiplies the armour
    // by 1.1.
    offer({5, 5, 5, 5});
    // `reach` brings the first chooser to the moment and says how many perks
    // it took on the way.
    const auto level_up_at = [&](const char* moment, auto reach) {
        // An ASSERT in here leaves only this lambda, so the remaining moments are still tried
        // after a failure.
        SCOPED_TRACE(moment);
        const float armour = player().Armor;
        chooser().NewLevel();
        const int taken = reach();
        chooser().NewLevel();
        // Takes the perks still owed, one chooser each. If `reach` returns 99 because the chooser
        // failed to open, the loop is skipped and the armour check below reports it.
        for (int perk = taken; perk < 2; ++perk) {
            ASSERT_TRUE(open()) << "perk " << perk + 1 << " was never offered";
            life.button("Perk button 1").click();
        }
        ASSERT_TRUE(closed());
        EXPECT_FLOAT_EQ(player().Armor, armour * 1.1f * 1.1f);
        EXPECT_FLOAT_EQ(life.clock().time_scale(), 1.0f);
        EXPECT_FALSE(chooser().game_object().active_self());
        EXPECT_FALSE(life.manager->game_is_paused);
    };
    level_up_at("while opening", [&] {
        life.frames(3);
        return 0;
    });
    level_up_at("while open", [&] { return open() ? 0 : 99; });
    level_up_at("while closing", [&] {
        if (!open()) return 99;
        life.button("Perk button 1").click();
        life.frames(5);
        // A scale strictly between 0 and 1 proves that the second level arrives in the middle of
        // the closing ramp.
        EXPECT_GT(life.clock().time_scale(), 0.0f);
        EXPECT_LT(life.clock().time_scale(), 1.0f);
        return 1;
    });
}

TEST_F(PerkChooser, ThePlayersPauseIsRefusedWhileTheChooserIsOpen) {
    chooser().NewLevel();
    ASSERT_TRUE(open());
    player().SetPause();
    EXPECT_FALSE(player().pause_);
    life.button("Perk button 1").click();
    // Two frames into the closing ramp the chooser still owns the clock, so the pause is refused
    // here too and accepted only after the ramp has ended.
    life.frames(2);
    player().SetPause();
    EXPECT_FALSE(player().pause_);
    ASSERT_TRUE(closed());
    player().SetPause();
    EXPECT_TRUE(player().pause_);
}

// Adds a switched-off weapon in the player's hands, with damage 10, 0.5 s between shots and a
// heating factor of 1, for the perks that act on the gun.
class PerkEffects : public PerkChooser {
protected:
    void SetUp() override {
        PerkChooser::SetUp();
        GameObject& weapon = life.world().create_object("Weapon");
        weapon.set_active(false);
        gun = &weapon.add_component<PistolGun>();
        // Both are set because the damage perk takes its share from start_damage and adds it to
        // Damage.
        gun->Damage = gun->start_damage = 10.0f;
        gun->time_betwen_shoots = 0.5f;
        gun->multiple_temp = 1.0f;
        player().now_gun_script = *gun;
    }
    // Through the chooser, with a catalogue of that one perk.
    void choose(int number) {
        // With a single entry the perk is certain to be on button 1. An ASSERT that fails here
        // ends only this helper, and the calling test goes on.
        offer({number});
        chooser().NewLevel();
        ASSERT_TRUE(open());
        life.button("Perk button 1").click();
        ASSERT_TRUE(closed());
    }

    PistolGun* gun = nullptr;
};

TEST_F(PerkEffects, HealthFillsTheRaisedMaximum) {
    player().HP_current = 30.0f;
    choose(4);
    EXPECT_FLOAT_EQ(player().HP_max, 150.0f);
    // Health is filled to the new maximum of 150, not raised by the same factor, which would give
    // 30 * 1.5 = 45.
    EXPECT_FLOAT_EQ(player().HP_current, 150.0f);
    EXPECT_FLOAT_EQ(life.health_bar->current, 150.0f);
    EXPECT_FLOAT_EQ(life.health_bar->maximum, 150.0f);
}

TEST_F(PerkEffects, ArmourCompounds) {
    choose(5);
    choose(5);
    // 100 * 1.1 = 110, then 110 * 1.1 = 121.
    EXPECT_FLOAT_EQ(player().Armor, 121.0f);
}

TEST_F(PerkEffects, DamageAddsThirtyPercentOfTheStartDamageEachTime) {
    choose(0);
    choose(0);
    // 10 + 3 + 3 = 16. Taking 30 percent of the current damage each time would give 16.9.
    EXPECT_FLOAT_EQ(gun->Damage, 16.0f);
}

TEST_F(PerkEffects, WeaponCadenceAndHeatingShrink) {
    choose(1);
    choose(2);
    // The wait between shots falls by a tenth, 0.5 * 0.9 = 0.45, and the heating by a fifth, 1 *
    // 0.8 = 0.8.
    EXPECT_FLOAT_EQ(gun->time_betwen_shoots, 0.45f);
    EXPECT_FLOAT_EQ(gun->multiple_temp, 0.8f);
}

TEST_F(PerkEffects, SpeedChosenInAPuddleWaitsForThePlayerToLeaveIt) {
    player().IncreaseCountDeclerationFromToxicTrigger();
    EXPECT_FLOAT_EQ(player().speed_character, 3.0f);
    EXPECT_TRUE(player().ps_decleration->is_emitting());
    choose(3);
    // The perk raises only the stored start speed for now. On leaving, the speed is taken from
    // there: 5 * 1.05 = 5.25.
    EXPECT_FLOAT_EQ(player().speed_character, 3.0f);
    player().DecreaseCountDeclerationFromToxicTrigger();
    EXPECT_FLOAT_EQ(player().speed_character, 5.25f);
    EXPECT_FALSE(player().ps_decleration->is_emitting());
}

TEST_F(PerkEffects, SpeedChosenUnslowedAppliesAtOnce) {
    choose(3);
    EXPECT_FLOAT_EQ(player().speed_character, 5.25f);
    EXPECT_FLOAT_EQ(player().start_speed_character, 5.25f);
}

TEST_F(PerkEffects, ANumberOutsideTheTableIsShownButDoesNothing) {
    // Written straight into the catalogue, past the file reader, which refuses numbers above 5.
    // The chooser must still open and close normally.
    offer({9});
    chooser().NewLevel();
    ASSERT_TRUE(open());
    EXPECT_EQ(chooser().buttons_perk[0].text_perk->text, "perk 9");
    life.button("Perk button 1").click();
    ASSERT_TRUE(closed());
    EXPECT_FLOAT_EQ(player().Armor, 100.0f);
    EXPECT_FLOAT_EQ(player().HP_max, 100.0f);
    EXPECT_FLOAT_EQ(gun->Damage, 10.0f);
}

TEST_F(PerkEffects, TheRegenerationPerkThatNoNumberReachesAddsThree) {
    player().ImproveHPRegenCharacter();
    EXPECT_FLOAT_EQ(player().auto_regen_HP_count, 8.0f);
}

}  // namespace
}  // namespace zw::testing
