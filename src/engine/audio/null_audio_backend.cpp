#include "engine/audio/null_audio_backend.h"

namespace zw {

VoiceId NullAudioBackend::start(const AudioClip& clip, float volume, bool loop) {
    const VoiceId id = next_id_++;
    started_.push_back(Started{clip.name, volume, loop});
    if (started_.size() > record_limit) started_.pop_front();
    ++started_count_;
    // A clip without length has nothing to play; it is still recorded as
    // started, since the game asked for it.
    if (loop || clip.length_seconds > 0.0f) voices_.emplace(id, Voice{clip.length_seconds, volume, loop});
    return id;
}

void NullAudioBackend::set_volume(VoiceId voice, float volume) {
    if (auto found = voices_.find(voice); found != voices_.end()) found->second.volume = volume;
}

void NullAudioBackend::advance(float seconds) {
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& voice = it->second;
        if (!voice.loop) voice.seconds_left -= seconds;
        it = !voice.loop && voice.seconds_left <= 0.0 ? voices_.erase(it) : std::next(it);
    }
}

std::vector<float> NullAudioBackend::playing_volumes() const {
    std::vector<float> volumes;
    for (const auto& entry : voices_) volumes.push_back(entry.second.volume);
    return volumes;
}

}  // namespace zw
