#pragma once
// What actually makes the sound. A voice is one clip sounding: a source's own
// clip or one of its one-shots. The backend owns the voices' playing state;
// sources only keep the ids of the voices they started. Ids are never reused,
// so asking about a voice that has ended is safe and reads as not playing.
#include <cstdint>

#include "engine/audio/audio_clip.h"

namespace zw {

using VoiceId = std::uint64_t;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // `volume` is already the effective one (source volume, one-shot scale
    // and mute applied), in [0, 1]. A looping voice plays until stopped.
    virtual VoiceId start(const AudioClip& clip, float volume, bool loop) = 0;
    virtual void stop(VoiceId voice) = 0;
    virtual void set_volume(VoiceId voice, float volume) = 0;
    virtual bool is_playing(VoiceId voice) const = 0;
    // Once per frame, after the components' frame step, with the frame's
    // game seconds.
    virtual void advance(float seconds) = 0;
};

}  // namespace zw
