#pragma once
// A sound source on an object: its own clip, played and stopped, and any
// number of overlapping one-shots. Like a speaker that is switched off, a
// source that stops being active and enabled falls silent, and one that is
// not active and enabled cannot be started.
#include <optional>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"

namespace zw {

class AudioSource : public Cloneable<AudioSource> {
public:
    std::optional<AudioClip> clip;
    bool loop = false;  // read when play() starts the clip
    // Starts the clip each time the source becomes active and enabled; this
    // is how music and cloned sound objects begin on their own.
    bool play_on_enable = false;

    float volume() const { return volume_; }
    void set_volume(float volume);  // kept in [0, 1]; also changes what is sounding
    bool mute() const { return mute_; }
    void set_mute(bool mute);  // a muted source still plays, silently

    // Restarts the source's own clip from its beginning.
    void play();
    // Plays `one_shot` over whatever is sounding, at the source's volume
    // times `volume_scale`. stop() silences one-shots too.
    void play_one_shot(const AudioClip& one_shot, float volume_scale = 1.0f);
    void stop();
    // True while the own clip or any one-shot is sounding.
    bool is_playing() const;

    void on_enable() override;
    void on_disable() override { stop(); }
    void on_destroy() override { stop(); }

private:
    struct OneShot {
        VoiceId voice;
        float scale;
    };
    // A clone starts silent: the voices belong to the original, so they are
    // not copied with the rest of the source.
    struct Voices {
        VoiceId own = 0;
        std::vector<OneShot> one_shots;

        Voices() = default;
        Voices(const Voices&) {}
        Voices& operator=(const Voices&) = delete;
    };

    AudioBackend* backend() const;
    float effective_volume(float scale) const;
    void drop_finished_one_shots(AudioBackend& audio);

    float volume_ = 1.0f;
    bool mute_ = false;
    Voices voices_;
};

}  // namespace zw
