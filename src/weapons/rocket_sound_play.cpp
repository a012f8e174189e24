/*
 * Destroys its object on the first frame that finds the sound missing or not playing.
 */
#include "weapons/rocket_sound_play.h"

#include "engine/audio/audio_source.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/world.h"

namespace zw {

void RocketSoundPlay::on_frame() {
    if (!a_s || !a_s->is_playing()) world().destroy(game_object());
}

void RocketSoundPlay::remap_clone_links(const CloneMap& map) { map(a_s); }

}  // namespace zw
