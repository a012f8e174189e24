/*
 * Plays the shipped popup animation in the small wave scene and checks when the round's money
 * arrives. Clearing a wave sets the amount and starts the clip, and the event at the clip's end
 * pays it to the manager and hides the text. The tests step time to either side of the 1.5 s mark,
 * so a change to the clip's length in the content has to be followed here.
 */
#include <gtest/gtest.h>

#include "engine/animation/animation_system.h"
#include "engine/animation/animator.h"
#include "scenes/game_assets.h"
#include "support/spawner_world.h"

namespace zw::testing {
namespace {

constexpr float frame = 1.0f / 60.0f;

// The shipped popup controller: one clip of 1.5 s that ends in AnimEnd.
class MoneyPopup : public ::testing::Test {
protected:
    void SetUp() override {
        const GameAssetsLoad load = load_game_assets(default_content_folder());
        ASSERT_TRUE(load.assets) << load.problem;
        // The small scene has no animation of its own; this system is what moves the popup's clip
        // forward.
        scene.world.add_system<AnimationSystem>();
        Animator& animator = scene.popup->game_object().add_component<Animator>();
        animator.set_controller(load.assets->money_popup);
        // Off at first, so the clip cannot run to its end before there is something to pay.
        animator.set_enabled(false);
        // One zombie a wave, so each kill_all() clears a wave and makes a payment.
        scene.start({wave(1, 1, {entry(scene.template_of(ZombieType::Walking), ZombieType::Walking, 1)}),
                     wave(1, 1, {entry(scene.template_of(ZombieType::Walking), ZombieType::Walking, 1)})});
    }

    SpawnerWorld scene;
};

TEST_F(MoneyPopup, StaysStillUntilTheFirstPayment) {
    // Twice the clip's length, long enough for a clip that had started by itself to end.
    scene.world.run_seconds(3.0f, frame);
    EXPECT_EQ(scene.manager->money_for_one_game, 0);
}

TEST_F(MoneyPopup, PaysTheRoundWhenItsAnimationEnds) {
    scene.kill_all();
    // 1.4 s is just short of the clip's end and the next 0.2 s reach 1.6 s, just past it.
    scene.world.run_seconds(1.4f, frame);
    EXPECT_EQ(scene.manager->money_for_one_game, 0);
    scene.world.run_seconds(0.2f, frame);
    EXPECT_EQ(scene.manager->money_for_one_game, 10);
    EXPECT_EQ(scene.round_money->text, "10");
    scene.world.run_seconds(3.0f, frame);
    EXPECT_EQ(scene.manager->money_for_one_game, 10);  // once, not every frame after
}

TEST_F(MoneyPopup, ASecondPaymentRestartsItAndOnlyTheLaterAmountIsPaid) {
    scene.kill_all();  // wave 1 pays 10
    scene.world.run_seconds(1.0f, frame);
    scene.kill_all();  // wave 2 pays 20 while the popup still plays
    EXPECT_EQ(scene.popup_text->text, "20");
    // Two seconds after the first payment its clip would have ended, at 1.5 s, but the restarted
    // one is only 1.0 s in. The next 0.6 s take it to 1.6 s, and 20 is paid, not 10 + 20.
    scene.world.run_seconds(1.0f, frame);
    EXPECT_EQ(scene.manager->money_for_one_game, 0);
    scene.world.run_seconds(0.6f, frame);
    EXPECT_EQ(scene.manager->money_for_one_game, 20);
}

// Once paid, the amount leaves the middle of the screen; the next payment
// brings it back.
TEST_F(MoneyPopup, ShowsFromThePaymentToTheEndOfItsAnimation) {
    GameObject& shown = scene.popup_text->game_object();
    scene.kill_all();
    EXPECT_TRUE(shown.active_self());
    scene.world.run_seconds(1.4f, frame);
    EXPECT_TRUE(shown.active_self());
    scene.world.run_seconds(0.2f, frame);
    EXPECT_FALSE(shown.active_self());
    scene.world.run_seconds(3.0f, frame);
    EXPECT_FALSE(shown.active_self());
    scene.kill_all();
    EXPECT_TRUE(shown.active_self());
    EXPECT_EQ(scene.popup_text->text, "20");
}

}  // namespace
}  // namespace zw::testing
