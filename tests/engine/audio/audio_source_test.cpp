/*
 * Drives an audio source through play, one-shot, stop, volume, disabling, cloning and destruction,
 * and reads the outcome from a backend that records starts instead of making sound. Sounds age
 * only when the world runs a frame, so each test sets up the source, starts something, steps
 * frames and then compares the source's own answer with the backend's record. The parameterized
 * half repeats the switching-off checks for a disabled component and for an inactive object. The
 * last test leaves the audio system out altogether.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/scene/world.h"

namespace zw {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Frames of a quarter second, so clip lengths in quarters end exactly.
constexpr float frame = 0.25f;

class AudioSourceTest : public ::testing::Test {
protected:
    // Members are initialised in this order and each one uses those above it, so the world has to
    // stay first and the audio system has to be added before the source.
    World world;
    // The cast holds only while an AudioSystem added without arguments uses a NullAudioBackend.
    NullAudioBackend& backend = static_cast<NullAudioBackend&>(world.add_system<AudioSystem>().backend());
    GameObject& object = world.create_object("speaker");
    AudioSource& source = object.add_component<AudioSource>();
    const AudioClip growl{"growl", 0.5f};
    const AudioClip shot{"shot", 0.25f};

    std::vector<std::string> started_names() const {
        std::vector<std::string> names;
        for (const auto& started : backend.started()) names.push_back(started.clip);
        return names;
    }
};

TEST_F(AudioSourceTest, PlaysForTheClipLengthInGameTime) {
    source.clip = growl;
    source.play();
    EXPECT_TRUE(source.is_playing());

    // The clip is 0.5 s long, so it still sounds after one frame of 0.25 s and has ended after the
    // second.
    world.run_frame(frame);
    EXPECT_TRUE(source.is_playing());
    world.run_frame(frame);
    EXPECT_FALSE(source.is_playing());
}

TEST_F(AudioSourceTest, PausedGameTimeHoldsTheSound) {
    source.clip = growl;
    source.play();
    world.clock().set_time_scale(0.0f);
    // Ten frames are 2.5 s of unscaled time, five times the clip's length, yet none of it counts
    // at time scale 0.
    world.run_frames(10, frame);

    EXPECT_TRUE(source.is_playing());
}

TEST_F(AudioSourceTest, LoopPlaysUntilStopped) {
    source.clip = growl;
    source.loop = true;
    source.play();
    world.run_frames(20, frame);
    EXPECT_TRUE(source.is_playing());

    source.stop();
    EXPECT_FALSE(source.is_playing());
    EXPECT_EQ(backend.playing_count(), 0u);
}

TEST_F(AudioSourceTest, PlayRestartsTheClipFromItsBeginning) {
    source.clip = growl;
    source.play();
    world.run_frame(frame);
    source.play();
    // Without the restart the clip would end in this frame, at 2 x 0.25 = 0.5 s; counted from the
    // second play it is only halfway.
    world.run_frame(frame);

    EXPECT_TRUE(source.is_playing());
    EXPECT_EQ(backend.playing_count(), 1u);
    EXPECT_THAT(started_names(), ElementsAre("growl", "growl"));
}

TEST_F(AudioSourceTest, OneShotsOverlapAndCountAsPlaying) {
    source.set_volume(0.5f);
    source.play_one_shot(shot);
    // A one-shot's own scale multiplies the source's volume: 0.5 x 0.5 = 0.25 is what the backend
    // must be given.
    source.play_one_shot(growl, 0.5f);

    EXPECT_TRUE(source.is_playing());
    ASSERT_EQ(backend.started().size(), 2u);
    EXPECT_FLOAT_EQ(backend.started()[0].volume, 0.5f);
    EXPECT_FLOAT_EQ(backend.started()[1].volume, 0.25f);

    // The shot lasts one frame and the growl two, so the source counts as playing until the longer
    // one ends, though it has no clip of its own.
    world.run_frame(frame);
    EXPECT_TRUE(source.is_playing());
    world.run_frame(frame);
    EXPECT_FALSE(source.is_playing());
}

TEST_F(AudioSourceTest, StopSilencesOneShotsToo) {
    source.clip = growl;
    source.play();
    source.play_one_shot(shot);

    source.stop();

    EXPECT_FALSE(source.is_playing());
    EXPECT_EQ(backend.playing_count(), 0u);
}

TEST_F(AudioSourceTest, VolumeAndMuteReachWhatIsSounding) {
    source.clip = growl;
    source.loop = true;
    source.play();
    source.play_one_shot(growl, 0.5f);

    // Changed while both sounds run: the clip goes to 0.5 and the one-shot to 0.5 x 0.5. After
    // unmuting the same pair must return, so muting may not overwrite the volume or the one-shot's
    // scale.
    source.set_volume(0.5f);
    EXPECT_THAT(backend.playing_volumes(), ElementsAre(0.5f, 0.25f));
    source.set_mute(true);
    EXPECT_THAT(backend.playing_volumes(), ElementsAre(0.0f, 0.0f));
    EXPECT_TRUE(source.is_playing());
    source.set_mute(false);
    EXPECT_THAT(backend.playing_volumes(), ElementsAre(0.5f, 0.25f));
}

TEST_F(AudioSourceTest, VolumeIsKeptWithinZeroAndOne) {
    source.set_volume(1.5f);
    EXPECT_EQ(source.volume(), 1.0f);
    source.set_volume(-1.0f);
    EXPECT_EQ(source.volume(), 0.0f);
}

TEST_F(AudioSourceTest, WithoutAClipPlayDoesNothing) {
    source.play();

    EXPECT_FALSE(source.is_playing());
    EXPECT_THAT(backend.started(), IsEmpty());
}

TEST_F(AudioSourceTest, ClipWithoutLengthIsRecordedButNeverPlaying) {
    // Length 0 still leaves an entry in the record of starts, but nothing that counts as sounding.
    source.play_one_shot(AudioClip{"click", 0.0f});

    EXPECT_FALSE(source.is_playing());
    EXPECT_THAT(started_names(), ElementsAre("click"));
}

// The two ways a source can stop being active: its own switch, or that of the object it sits on.
enum class Off { Component, Object };

class AudioSourceSwitchedOff : public AudioSourceTest, public ::testing::WithParamInterface<Off> {
protected:
    void switch_off() {
        if (GetParam() == Off::Component) {
            source.set_enabled(false);
        } else {
            object.set_active(false);
        }
    }
};

TEST_P(AudioSourceSwitchedOff, FallsSilent) {
    source.clip = growl;
    source.loop = true;
    source.play();
    source.play_one_shot(shot);

    switch_off();

    EXPECT_FALSE(source.is_playing());
    EXPECT_EQ(backend.playing_count(), 0u);
}

TEST_P(AudioSourceSwitchedOff, CannotBeStarted) {
    source.clip = growl;
    switch_off();

    source.play();
    source.play_one_shot(shot);

    EXPECT_FALSE(source.is_playing());
    EXPECT_THAT(backend.started(), IsEmpty());
}

TEST_P(AudioSourceSwitchedOff, PlayOnEnableStartsAgainWhenSwitchedBackOn) {
    source.clip = growl;
    source.play_on_enable = true;
    switch_off();

    // Both switches are turned on whichever was off. The one already on must change nothing, which
    // is why exactly one start is expected.
    source.set_enabled(true);
    object.set_active(true);

    EXPECT_TRUE(source.is_playing());
    EXPECT_THAT(started_names(), ElementsAre("growl"));
}

INSTANTIATE_TEST_SUITE_P(Ways, AudioSourceSwitchedOff, ::testing::Values(Off::Component, Off::Object));

TEST_F(AudioSourceTest, WithoutPlayOnEnableSwitchingBackOnStaysSilent) {
    source.clip = growl;
    source.play();
    source.set_enabled(false);
    // Enabling again does not resume what disabling cut off; only play_on_enable would start the
    // clip.
    source.set_enabled(true);

    EXPECT_FALSE(source.is_playing());
}

TEST_F(AudioSourceTest, ClonedSoundObjectStartsOnItsOwn) {
    GameObject& prefab = world.create_template("explosion sound");
    auto& prefab_source = prefab.add_component<AudioSource>();
    prefab_source.clip = growl;
    prefab_source.play_on_enable = true;

    GameObject& copy = world.instantiate(prefab);

    EXPECT_TRUE(copy.get_component<AudioSource>()->is_playing());
    EXPECT_FALSE(prefab_source.is_playing());
}

TEST_F(AudioSourceTest, CloneOfAPlayingSourceIsSilentAndSeparate) {
    source.clip = growl;
    source.loop = true;
    source.play();

    AudioSource& copy = *world.instantiate(object).get_component<AudioSource>();
    EXPECT_FALSE(copy.is_playing());
    // If the clone had taken over the original's running sound, this stop would silence the
    // original too.
    copy.stop();

    EXPECT_TRUE(source.is_playing());
    EXPECT_EQ(copy.clip, growl);
    EXPECT_TRUE(copy.loop);
}

TEST_F(AudioSourceTest, DestroyingTheObjectEndsItsSounds) {
    source.clip = growl;
    source.loop = true;
    source.play();

    world.destroy(object);
    // A frame is run before the check, so the sound has to be gone by the end of it, not
    // necessarily at the destroy call.
    world.run_frame(frame);

    EXPECT_EQ(backend.playing_count(), 0u);
}

TEST(AudioSourceWithoutSystem, StaysSilent) {
    World world;
    auto& source = world.create_object("speaker").add_component<AudioSource>();
    source.clip = AudioClip{"growl", 1.0f};

    source.play();
    source.play_one_shot(AudioClip{"shot", 1.0f});

    EXPECT_FALSE(source.is_playing());
}

}  // namespace
}  // namespace zw
