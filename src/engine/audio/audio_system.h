#pragma once
// Owns the world's audio backend and keeps it in step with game time. Sources
// find it through the world; without one in the world they stay silent.
#include <memory>

#include "engine/audio/audio_backend.h"
#include "engine/scene/world_system.h"

namespace zw {

class AudioSystem final : public WorldSystem {
public:
    // Headless by default; the window passes its own backend.
    AudioSystem();
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend);

    AudioBackend& backend() { return *backend_; }

    void frame_update(float dt) override { backend_->advance(dt); }

private:
    std::unique_ptr<AudioBackend> backend_;
};

}  // namespace zw
