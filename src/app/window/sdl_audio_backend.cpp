/*
 * Plays clips as voices, each a shared sample buffer with its own read position, volume and loop
 * flag. The game's calls change the voice map while SDL's callback reads it through fill and mix,
 * so both sides take mutex_. Without a device no callback comes and advance moves the positions
 * instead, so one-shots still end.
 */
#include "app/window/sdl_audio_backend.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "app/window/alsa_quiet.h"
#include "app/window/clip_synth.h"
#include "engine/log/log.h"

namespace zw::app {

SdlAudioBackend::SdlAudioBackend() {
    quiet_alsa_errors();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log::info(std::string("sound: no audio here, playing silently: ") + SDL_GetError());
        return;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = synth_sample_rate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;
    wanted.samples = 1024;
    wanted.callback = &SdlAudioBackend::fill;
    wanted.userdata = this;
    SDL_AudioSpec got{};
    // The last 0 allows no change of format: SDL converts for the hardware, and mix can count on
    // mono floats at synth_sample_rate.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
    if (device_ == 0) {
        log::info(std::string("sound: no audio device, playing silently: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    // SDL opens a device paused; no callback comes before this.
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudioBackend::~SdlAudioBackend() {
    if (device_ == 0) return;
    // Closing stops the callback, so it must come before the voices and the mutex are destroyed.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The cache goes by name alone: a second clip of the same name gets the first one's samples. It
// has no lock of its own, and start calls this before taking mutex_, so synthesis does not hold up
// the audio thread.
SdlAudioBackend::Samples SdlAudioBackend::samples_for(const AudioClip& clip) {
    const auto found = clips_.find(clip.name);
    if (found != clips_.end()) return found->second;
    Samples made = std::make_shared<const std::vector<float>>(synthesise(clip));
    clips_.emplace(clip.name, made);
    return made;
}

// The caller must hold mutex_. Ids only rise, so map order is age order. Loops are passed over; if
// all voices loop, none is dropped and the map grows past most_voices.
void SdlAudioBackend::make_room() {
    if (voices_.size() < most_voices) return;
    for (auto it = voices_.begin(); it != voices_.end(); ++it) {
        if (!it->second.loop) {
            voices_.erase(it);
            return;
        }
    }
}

VoiceId SdlAudioBackend::start(const AudioClip& clip, float volume, bool loop) {
    Samples samples = samples_for(clip);
    const std::lock_guard lock(mutex_);
    make_room();
    const VoiceId id = next_id_++;
    voices_.emplace(id, Voice{std::move(samples), 0, std::clamp(volume, 0.0f, 1.0f), loop});
    return id;
}

void SdlAudioBackend::stop(VoiceId voice) {
    const std::lock_guard lock(mutex_);
    voices_.erase(voice);
}

void SdlAudioBackend::set_volume(VoiceId voice, float volume) {
    const std::lock_guard lock(mutex_);
    const auto found = voices_.find(voice);
    if (found != voices_.end()) found->second.volume = std::clamp(volume, 0.0f, 1.0f);
}

bool SdlAudioBackend::is_playing(VoiceId voice) const {
    const std::lock_guard lock(mutex_);
    return voices_.contains(voice);
}

// With a device the audio thread moves the voices on; without one, game
// time does, as the silent backend's does.
void SdlAudioBackend::advance(float seconds) {
    if (device_ != 0) return;
    const auto step = static_cast<std::size_t>(std::max(seconds, 0.0f) * static_cast<float>(synth_sample_rate));
    const std::lock_guard lock(mutex_);
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& voice = it->second;
        const std::size_t length = voice.samples->size();
        voice.position += step;
        // The length test keeps an empty clip from a division by zero.
        if (voice.loop && length > 0) voice.position %= length;
        it = !voice.loop && voice.position >= length ? voices_.erase(it) : std::next(it);
    }
}

void SdlAudioBackend::fill(void* self, unsigned char* stream, int length) {
    auto* out = reinterpret_cast<float*>(stream);
    const auto count = static_cast<std::size_t>(length) / sizeof(float);
    // mix only adds to the buffer, so it has to start as silence.
    std::fill(out, out + count, 0.0f);
    static_cast<SdlAudioBackend*>(self)->mix(out, count);
}

void SdlAudioBackend::mix(float* out, std::size_t count) {
    const std::lock_guard lock(mutex_);
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& voice = it->second;
        const std::vector<float>& samples = *voice.samples;
        // An empty clip ends even if it loops, since wrapping to position 0 would read past its
        // end.
        bool ended = samples.empty();
        for (std::size_t i = 0; i < count && !ended; ++i) {
            if (voice.position >= samples.size()) {
                if (!voice.loop) {
                    ended = true;
                    break;
                }
                voice.position = 0;
            }
            out[i] += samples[voice.position++] * voice.volume * 0.5f;
        }
        // A one-shot that ends exactly with the buffer goes now, not a callback later.
        if (!voice.loop && voice.position >= samples.size()) ended = true;
        it = ended ? voices_.erase(it) : std::next(it);
    }
    // At half gain two full-scale voices reach 1.0; a third makes 1.5, which is cut to 1.0.
    for (std::size_t i = 0; i < count; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace zw::app
