#pragma once
// The sound set every zombie shares: the growls, one drawn per zombie when it
// is first set up, and the shot of the shooting kind. Authored data, held
// once and pointed at by every zombie.
#include <optional>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/math/random.h"

namespace zw {

struct ScriptableObjectSoundsZombie {
    std::vector<AudioClip> clips_zombie_grawling;  // at least one
    AudioClip clip_for_shoting_zombie;

    // Nothing when the set holds no growl, so such a zombie stays silent.
    std::optional<AudioClip> GetRandomClipForZombie(Random& random) const {
        if (clips_zombie_grawling.empty()) return std::nullopt;
        const int i = random.range(0, static_cast<int>(clips_zombie_grawling.size()));
        return clips_zombie_grawling[static_cast<std::size_t>(i)];
    }
};

}  // namespace zw
