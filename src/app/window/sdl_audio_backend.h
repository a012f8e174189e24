#pragma once
// The window's sound: voices mixed on SDL's audio thread from clips made at
// start-up by their names. Without an audio device (a server, a virtual
// display) it keeps time the way the silent backend does, so the game hears
// the same answers either way.
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace zw::app {

class SdlAudioBackend final : public AudioBackend {
public:
    // Voices sounding at once; past this the oldest one-shot is cut short.
    static constexpr std::size_t most_voices = 64;

    SdlAudioBackend();
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;
    ~SdlAudioBackend() override;

    bool has_device() const { return device_ != 0; }

    VoiceId start(const AudioClip& clip, float volume, bool loop) override;
    void stop(VoiceId voice) override;
    void set_volume(VoiceId voice, float volume) override;
    bool is_playing(VoiceId voice) const override;
    void advance(float seconds) override;

private:
    using Samples = std::shared_ptr<const std::vector<float>>;
    struct Voice {
        Samples samples;
        std::size_t position = 0;
        float volume = 1.0f;
        bool loop = false;
    };

    static void fill(void* self, unsigned char* stream, int length);
    void mix(float* out, std::size_t count);
    Samples samples_for(const AudioClip& clip);
    void make_room();

    mutable std::mutex mutex_;
    std::map<VoiceId, Voice> voices_;
    std::map<std::string, Samples> clips_;
    VoiceId next_id_ = 1;
    unsigned device_ = 0;
};

}  // namespace zw::app
