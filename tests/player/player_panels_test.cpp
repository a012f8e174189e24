/*
 * Checks what build_player sets up when it is given the assets of the default content folder:
 * effects, clips, panels, buttons and the perk chooser. Each test gets its own world, with the
 * engine systems installed first, then the player built and one frame run, so objects are
 * inspected after their first frame. The loaded assets are kept for the whole process and shared
 * by the tests. Most tests only read references and states; the last one pays out experience and
 * steps time to watch the popup.
 */
#include <gtest/gtest.h>

#include "manager/game_manager.h"
#include "engine/animation/animator.h"
#include "engine/effects/particle_system.h"
#include "engine/installation/engine_systems.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "player/camera_blood.h"
#include "player/improvments.h"
#include "player/player_move.h"
#include "scenes/animation_methods.h"
#include "scenes/player_builder.h"

namespace zw {
namespace {

std::shared_ptr<const PlayerAssets> shipped_assets() {
    // Runs on each call, unlike the load below, so registering the same methods again has to be
    // harmless.
    register_game_animation_methods();
    // Static, so the folder is read once per process. A failed load is kept too, and each later
    // test then reports the same problem.
    static const PlayerAssetsLoad load = load_player_assets(default_content_folder());
    // An ASSERT macro returns without a value, so it cannot be used in a function that returns
    // one.
    EXPECT_TRUE(load.assets) << load.problem;
    return load.assets;
}

class BuiltPlayerPanels : public ::testing::Test {
protected:
    void SetUp() override {
        install_engine_systems(world);
        // build_player takes this text by reference, so it has to exist before the player does.
        round_money = &world.create_object("Round money").add_component<Text>();
        player = &build_player(world, ArenaLayout{}, *round_money, *shipped_assets());
        world.run_frame(1.0f / 64.0f);
    }

    // Returns the first object with that name, or null if there is none, so callers assert the
    // result before they use it.
    GameObject* named(const std::string& name) const {
        for (GameObject* object : world.objects()) {
            if (object->name() == name) return object;
        }
        return nullptr;
    }

    World world{5};
    // Both pointers refer to components that live in the world above and are valid only as long as
    // it is.
    Text* round_money = nullptr;
    PlayerMove* player = nullptr;
};

TEST_F(BuiltPlayerPanels, TheBloodOverlayHasAnEffectInEverySlot) {
    ASSERT_TRUE(player->cb);
    const CameraBlood& blood = *player->cb;
    for (const CameraBlood::Massiv* group :
         {&blood.top_blood, &blood.bottom_blood, &blood.right_blood, &blood.left_blood, &blood.left_top_blood,
          &blood.left_bottom_blood, &blood.right_top_blood, &blood.right_bottom_blood}) {
        for (const Ref<ParticleSystem>& effect : *group) {
            ASSERT_TRUE(effect);
            EXPECT_FALSE(effect->is_playing());
        }
    }
}

TEST_F(BuiltPlayerPanels, TheEffectsAndClipsAreSet) {
    ASSERT_TRUE(player->gods_Shield);
    EXPECT_FALSE(player->gods_Shield->is_playing());
    EXPECT_TRUE(player->gods_Shield->loop);
    ASSERT_TRUE(player->autoReger_PS);
    ASSERT_TRUE(player->ps_decleration);
    ASSERT_TRUE(player->ps_ressurect);
    // The resurrection effect stays a template, because each resurrection brings an effect object
    // of its own.
    EXPECT_TRUE(player->ps_ressurect->is_template());
    EXPECT_NE(player->ps_ressurect->get_component<ParticleSystem>(), nullptr);
    EXPECT_EQ(player->footSteps.size(), 2u);
}

TEST_F(BuiltPlayerPanels, ThePanelsAnimateOnRealTimeAndStartHidden) {
    for (const Ref<Animator>* panel : {&player->anim_canvas_lose, &player->canvas_end_Game, &player->anim_pause_canvas}) {
        ASSERT_TRUE(*panel);
        // The lose panel opens while the game clock ramps down to zero; on scaled time its
        // animation would freeze along with the game.
        EXPECT_EQ((*panel)->update_mode, Animator::UpdateMode::UnscaledTime);
        EXPECT_TRUE((*panel)->is_in_state(0, "Hidden"));
    }
    for (const char* button : {"Resume button", "Resurrect button", "Give up button", "Double money button",
                               "Menu button", "Perk button 1"}) {
        ASSERT_NE(named(button), nullptr) << button;
        // Asks about the whole hierarchy, so a button that is itself active still counts as hidden
        // when a parent is switched off.
        EXPECT_FALSE(named(button)->active_in_hierarchy()) << button;
    }
    ASSERT_NE(named("Pause button"), nullptr);
    EXPECT_TRUE(named("Pause button")->active_in_hierarchy());
    for (const Ref<Text>& figure : player->texts_endGame) EXPECT_TRUE(figure);
    EXPECT_TRUE(player->buton_reward_money_DOUBLE);
}

TEST_F(BuiltPlayerPanels, TheChooserHoldsTheCatalogueAndEachButtonAppliesThenCloses) {
    ASSERT_TRUE(player->improve);
    const Improvments& chooser = *player->improve;
    EXPECT_FALSE(chooser.game_object().active_self());
    EXPECT_EQ(chooser.improves.size(), 6u);
    EXPECT_TRUE(chooser.fade_image);
    EXPECT_TRUE(chooser.perks);
    EXPECT_TRUE(chooser.achivments_sound);
    for (int number = 1; number <= Improvments::button_count; ++number) {
        // Buttons are numbered from 1 and the array from 0: button 1 is entry 0.
        const Improvments::PerkStruct& shown = chooser.buttons_perk[static_cast<std::size_t>(number - 1)];
        EXPECT_TRUE(shown.img);
        EXPECT_TRUE(shown.text_perk);
        ASSERT_TRUE(shown.button);
        // Two listeners on each button: one applies the perk, the other closes the chooser. A
        // count of 1 would mean that one of them was not connected.
        EXPECT_EQ(shown.button->get_component<Button>()->on_click.count(), 2u);
    }
}

TEST_F(BuiltPlayerPanels, TheExperiencePopupShowsEachPayoutForAMoment) {
    GameObject& popup = player->exp_text->game_object();
    // Lets start-up pass, so the popup is known to be hidden before the payout.
    world.run_seconds(1.5f, 1.0f / 64.0f);
    EXPECT_FALSE(popup.active_self());
    player->SetExp(5.0f);
    // The popup must still be up 1.7 s after the payout and gone by 1.7 + 1.3 = 3.0 s; the exact
    // moment between the two is left open.
    world.run_seconds(1.7f, 1.0f / 64.0f);
    EXPECT_TRUE(popup.active_self());
    // The payout of 5.0 is shown with a sign and without decimals.
    EXPECT_EQ(player->exp_text->text, "+5");
    world.run_seconds(1.3f, 1.0f / 64.0f);
    EXPECT_FALSE(popup.active_self());
}

}  // namespace
}  // namespace zw
