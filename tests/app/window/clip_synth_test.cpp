/*
 * Checks the sounds made from a clip's name and length alone. sound_kind_of picks a kind from
 * words in the name, and synthesise turns the clip into samples whose count, range and loudness
 * are measured here. The last test holds the result to the name: the same clip gives the same
 * samples, and another name gives others.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/window/clip_synth.h"

namespace zw::app {
namespace {

struct KindCase {
    const char* name;
    SoundKind kind;
};

class SoundKindOfName : public ::testing::TestWithParam<KindCase> {};

TEST_P(SoundKindOfName, ComesFromTheWordsOfTheClipsName) {
    EXPECT_EQ(sound_kind_of(GetParam().name), GetParam().kind) << GetParam().name;
}

// The names cover capitals, a trailing number and words joined by underscores. A name with no
// known word falls back to Beep instead of failing.
INSTANTIATE_TEST_SUITE_P(Names, SoundKindOfName,
                         ::testing::Values(KindCase{"pistol_shot", SoundKind::Shot},
                                           KindCase{"Rocket_Explosion", SoundKind::Explosion},
                                           KindCase{"zombie_growl_2", SoundKind::Growl},
                                           KindCase{"footstep_1", SoundKind::Footstep},
                                           KindCase{"music", SoundKind::Music},
                                           KindCase{"level_up", SoundKind::Chime},
                                           KindCase{"lose", SoundKind::Fall},
                                           KindCase{"warning_behind", SoundKind::Warning},
                                           KindCase{"something_new", SoundKind::Beep}));

TEST(Synthesise, LastsTheClipsLengthWithinBoundsAndStaysInRange) {
    const std::vector<float> shot = synthesise(AudioClip{"rifle_shot", 0.3f});
    // The length is cut to whole samples, so the expected count goes through the same float
    // product and cast.
    EXPECT_EQ(shot.size(), static_cast<std::size_t>(0.3f * synth_sample_rate));
    EXPECT_TRUE(std::all_of(shot.begin(), shot.end(), [](float s) { return std::isfinite(s) && std::fabs(s) <= 1.0f; }));
    EXPECT_GT(*std::max_element(shot.begin(), shot.end()), 0.05f) << "a shot must be heard";
    const std::vector<float> warning = synthesise(AudioClip{"warning_behind", 0.6f});
    EXPECT_TRUE(std::all_of(warning.begin(), warning.end(), [](float s) { return std::isfinite(s) && std::fabs(s) <= 1.0f; }));
    // The peak must pass 0.3, six times what the shot needs, and still stay within 1.
    EXPECT_GT(*std::max_element(warning.begin(), warning.end()), 0.3f) << "a warning must be heard over the round";
    // A clip of no length still makes a sound; an absurd one is cut down.
    EXPECT_FALSE(synthesise(AudioClip{"pistol_shot", 0.0f}).empty());
    // At most 30 seconds are made, so a wild length can't ask for a huge buffer.
    EXPECT_LE(synthesise(AudioClip{"lose", 1e9f}).size(), static_cast<std::size_t>(30 * synth_sample_rate));
}

TEST(Synthesise, MakesTheSameClipEveryTimeAndDifferentClipsForDifferentNames) {
    EXPECT_EQ(synthesise(AudioClip{"zombie_growl_1", 1.0f}), synthesise(AudioClip{"zombie_growl_1", 1.0f}));
    // Both names are growls of equal length and differ only in the last digit, so the difference
    // has to come from the name itself.
    EXPECT_NE(synthesise(AudioClip{"zombie_growl_1", 1.0f}), synthesise(AudioClip{"zombie_growl_2", 1.0f}));
}

}  // namespace
}  // namespace zw::app
