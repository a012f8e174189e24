/*
 * Falls back to the silent backend when given none or null, so backend() can dereference without a
 * check.
 */
#include "engine/audio/audio_system.h"

#include "engine/audio/null_audio_backend.h"

namespace zw {

AudioSystem::AudioSystem() : backend_(std::make_unique<NullAudioBackend>()) {}

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend)
    : backend_(backend ? std::move(backend) : std::make_unique<NullAudioBackend>()) {}

}  // namespace zw
