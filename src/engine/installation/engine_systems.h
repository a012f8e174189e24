#pragma once
// Puts the engine's facilities into a world, in the order their hooks must
// run within a frame: input first, then physics, navigation, particles,
// animation, audio, and visibility last, once everything has moved.
#include <memory>

#include "engine/audio/audio_backend.h"
#include "engine/navigation/navigation_settings.h"

namespace zw {

class World;

struct EngineSetup {
    NavigationSettings navigation;
    std::unique_ptr<AudioBackend> audio;  // headless when empty
};

void install_engine_systems(World& world, EngineSetup setup = {});

}  // namespace zw
