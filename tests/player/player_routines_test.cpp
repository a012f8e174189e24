/*
 * Checks the player's timed work beside its frame step: footsteps while the left stick is touched,
 * and the layer fades that follow a change of hands. The fixture adds an audio source and two
 * short clips but leaves start() to each test, because the clips must be in place before the
 * routines begin. Footsteps are counted from the clips the null audio backend has recorded, and
 * hand changes from the animator's layer weights, read both at once and after the fades.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "player/player_test_world.h"

namespace zw::testing {
namespace {

class PlayerRoutines : public ::testing::Test {
protected:
    void SetUp() override {
        steps = &scene.body->add_component<AudioSource>();
        // Both names begin with "step_", the prefix that steps_played() counts.
        scene.player->footSteps = {AudioClip{"step_a", 0.1f}, AudioClip{"step_b", 0.1f}};
    }

    std::size_t steps_played() {
        // The cast is unchecked: it relies on the test world running on the null backend, which
        // records the clips it is asked to start.
        auto& backend = static_cast<NullAudioBackend&>(scene.world.system<AudioSystem>()->backend());
        std::size_t played = 0;
        // rfind with position 0 can match only at the very start, so this is a prefix test.
        for (const auto& started : backend.started()) played += started.clip.rfind("step_", 0) == 0 ? 1 : 0;
        return played;
    }

    PlayerWorld scene;
    AudioSource* steps = nullptr;
};

TEST_F(PlayerRoutines, FootstepsSoundEverySixTenthsWhileMoving) {
    scene.start();
    scene.frames(64);
    EXPECT_EQ(steps_played(), 0u);
    scene.hold_left(1.0f, 0.0f);
    // The routine has been ticking since creation. 0.6 s is 38.4 frames, so a tick comes about
    // every 39 frames, and near frames 78, 117, 156, 195 and 234 five of them fall into the three
    // seconds after the first.
    scene.frames(64 * 3);
    // Steps about 0.6 s apart from creation: those after the stick was pushed.
    EXPECT_EQ(steps_played(), 5u);
    scene.release_left();
    scene.frames(64 * 2);
    EXPECT_EQ(steps_played(), 5u);
}

TEST_F(PlayerRoutines, ATouchedButIdleStickKeepsTheFootstepsGoing) {
    scene.start();
    scene.hold_left(1.0f, 0.0f);
    scene.frames(2);
    // The thumb stays on the stick with no deflection: touch alone keeps the steps going.
    scene.hold_left(0.0f, 0.0f);
    // Each wait starts when the last one ended, on a frame, so steps come a
    // little over 0.6 s apart: the fifth lands at about 3.06 s.
    scene.frames(64 * 3 + 4);
    EXPECT_EQ(steps_played(), 5u);
}

struct HandCase {
    // Poses 1 to 3 have arm layers to set; the table's 7 shows what a pose outside that range
    // leaves alone.
    int pose;
    float five_before;
    float six_before;
    int run_layer;
    float five_after;  // once the fades are over
    float six_after;
};

class PlayerHands : public PlayerRoutines, public ::testing::WithParamInterface<HandCase> {};

TEST_P(PlayerHands, APoseSelectsItsRunAndArmLayers) {
    const HandCase c = GetParam();
    scene.start();
    // 0.7 is neither end of a fade, so a layer that was left alone can be told from one that was
    // set.
    scene.animator->set_layer_weight(1, 0.7f);
    scene.animator->set_layer_weight(2, 0.7f);
    scene.animator->set_layer_weight(3, 0.7f);
    scene.animator->set_layer_weight(5, c.five_before);
    scene.animator->set_layer_weight(6, c.six_before);
    scene.player->Change_Hand(c.pose);
    EXPECT_EQ(scene.player->runAnim_layer, c.run_layer);
    for (int layer = 1; layer <= 3; ++layer) {
        // A known pose clears the other two run layers at once and leaves its own weight as it
        // was; pose 7 clears none.
        const bool cleared = c.pose >= 1 && c.pose <= 3 && layer != c.pose;
        EXPECT_FLOAT_EQ(scene.animator->get_layer_weight(layer), cleared ? 0.0f : 0.7f) << "layer " << layer;
    }
    scene.frames(64);
    EXPECT_FLOAT_EQ(scene.animator->get_layer_weight(5), c.five_after);
    EXPECT_FLOAT_EQ(scene.animator->get_layer_weight(6), c.six_after);
}

// Pose 1 ends with layer 5 full and 6 empty, pose 3 the reverse, and pose 2 with both empty. Pose
// 7 changes neither, yet runAnim_layer still becomes 7.
INSTANTIATE_TEST_SUITE_P(Hands, PlayerHands,
                         ::testing::Values(HandCase{1, 0.0f, 0.6f, 1, 1.0f, 0.0f}, HandCase{2, 0.3f, 0.6f, 2, 0.0f, 0.0f},
                                           HandCase{3, 0.4f, 0.0f, 3, 0.0f, 1.0f},
                                           HandCase{7, 0.4f, 0.6f, 7, 0.4f, 0.6f}));

TEST_F(PlayerRoutines, EmptyHandsFadeTheOneHandedArmsFromFull) {
    scene.start();
    scene.animator->set_layer_weight(5, 0.3f);
    scene.player->Change_Hand(2);
    // The weight jumps from 0.3 to 1 before the fade begins; a fade from the old weight would read
    // 0.2 after its first step, not 0.9.
    EXPECT_FLOAT_EQ(scene.animator->get_layer_weight(5), 1.0f);
    scene.frames(2);
    EXPECT_NEAR(scene.animator->get_layer_weight(5), 0.9f, 1e-5f);
}

}  // namespace
}  // namespace zw::testing
