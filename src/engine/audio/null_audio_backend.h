#pragma once
// The headless backend: silent, but it keeps time. A voice plays for its
// clip's length in game seconds (a loop until it is stopped) and the latest
// starts are written down, so tests can see which clips were played and how
// loud. The record keeps only the most recent starts: a headless round may
// run for hours.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace zw {

class NullAudioBackend final : public AudioBackend {
public:
    struct Started {
        std::string clip;
        float volume;
        bool loop;
    };

    VoiceId start(const AudioClip& clip, float volume, bool loop) override;
    void stop(VoiceId voice) override { voices_.erase(voice); }
    void set_volume(VoiceId voice, float volume) override;
    bool is_playing(VoiceId voice) const override { return voices_.contains(voice); }
    void advance(float seconds) override;

    // The most recent starts (at most record_limit), oldest first.
    const std::deque<Started>& started() const { return started_; }
    std::uint64_t started_count() const { return started_count_; }
    static constexpr std::size_t record_limit = 10000;
    std::size_t playing_count() const { return voices_.size(); }
    // Volumes of the voices still sounding, oldest first.
    std::vector<float> playing_volumes() const;

private:
    struct Voice {
        double seconds_left;
        float volume;
        bool loop;
    };

    std::map<VoiceId, Voice> voices_;
    std::deque<Started> started_;
    std::uint64_t started_count_ = 0;
    VoiceId next_id_ = 1;
};

}  // namespace zw
