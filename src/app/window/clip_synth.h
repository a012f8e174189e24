#pragma once
// We ship no sound files: every clip is made at start-up from its name, so
// a clip that a new weapon or zombie names still sounds like what it is.
// The words in the name choose the kind of sound (a shot, an explosion, a
// growl, a footstep, music, a chime, a fall or a warning), a hash of the name its
// pitch, and the clip's own length how long it lasts.
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace zw::app {

inline constexpr int synth_sample_rate = 44100;

enum class SoundKind { Shot, Explosion, Growl, Footstep, Music, Chime, Fall, Warning, Beep };

SoundKind sound_kind_of(std::string_view clip_name);
// Mono samples in [-1, 1].
std::vector<float> synthesise(const AudioClip& clip);

}  // namespace zw::app
