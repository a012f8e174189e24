/*
 * Checks that the backend's record of starts is bounded: past the limit the oldest entries go,
 * while the running count still takes in every start.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/null_audio_backend.h"

namespace zw {
namespace {

TEST(NullAudioBackend, TheRecordKeepsTheLatestStartsAndCountsThemAll) {
    NullAudioBackend backend;
    // Five over the limit pushes out clips 0 to 4, leaving "clip 5" at the front.
    const std::size_t total = NullAudioBackend::record_limit + 5;
    for (std::size_t i = 0; i < total; ++i) {
        const AudioClip clip{"clip " + std::to_string(i), 0.0f};
        backend.start(clip, 0.5f, false);
    }
    EXPECT_EQ(backend.started_count(), total);
    ASSERT_EQ(backend.started().size(), NullAudioBackend::record_limit);
    EXPECT_EQ(backend.started().front().clip, "clip 5") << "the oldest starts went first";
    EXPECT_EQ(backend.started().back().clip, "clip " + std::to_string(total - 1));
    EXPECT_EQ(backend.playing_count(), 0u) << "clips without length never sound";
}

TEST(NullAudioBackend, AtTheLimitNothingIsDropped) {
    NullAudioBackend backend;
    for (std::size_t i = 0; i < NullAudioBackend::record_limit; ++i) backend.start(AudioClip{"c", 1.0f}, 1.0f, false);
    EXPECT_EQ(backend.started().size(), NullAudioBackend::record_limit);
    // Advancing by exactly the clip length, 1 s, already ends every sound.
    backend.advance(1.0f);
    EXPECT_EQ(backend.playing_count(), 0u);
}

}  // namespace
}  // namespace zw
