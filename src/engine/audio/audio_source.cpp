/*
 * Turns requests on a source into voices of the world's audio backend and keeps their ids, so that
 * later volume changes, stops and queries reach them. The backend is looked up through the world
 * when needed and not stored. An own id of 0 means there is no own voice to act on.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <atomic>

#include "engine/audio/audio_system.h"
#include "engine/log/log.h"
#include "engine/scene/world.h"

namespace zw {

void AudioSource::set_volume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    AudioBackend* audio = backend();
    if (audio == nullptr) return;
    if (voices_.own != 0) audio->set_volume(voices_.own, effective_volume(1.0f));
    // Each one-shot keeps its own scale: at volume 0.5, a shot of scale 0.5 is set to 0.25.
    for (const OneShot& shot : voices_.one_shots) audio->set_volume(shot.voice, effective_volume(shot.scale));
}

void AudioSource::set_mute(bool mute) {
    mute_ = mute;
    // Passing the unchanged volume through recomputes the effective volume of the voices already
    // started, which is 0 while muted.
    set_volume(volume_);
}

void AudioSource::play() {
    if (!clip || !is_active_and_enabled()) return;
    AudioBackend* audio = backend();
    if (audio == nullptr) return;
    // Without this the old voice would play on with its id overwritten, and stop() could no longer
    // reach it.
    if (voices_.own != 0) audio->stop(voices_.own);
    voices_.own = audio->start(*clip, effective_volume(1.0f), loop);
}

void AudioSource::play_one_shot(const AudioClip& one_shot, float volume_scale) {
    if (!is_active_and_enabled()) return;
    AudioBackend* audio = backend();
    if (audio == nullptr) return;
    // Nothing reports a voice's end, so finished ids are cleared out here; otherwise the list
    // would grow with each shot until stop().
    drop_finished_one_shots(*audio);
    const float scale = std::clamp(volume_scale, 0.0f, 1.0f);
    voices_.one_shots.push_back(OneShot{audio->start(one_shot, effective_volume(scale), false), scale});
}

void AudioSource::stop() {
    AudioBackend* audio = backend();
    if (audio != nullptr) {
        if (voices_.own != 0) audio->stop(voices_.own);
        for (const OneShot& shot : voices_.one_shots) audio->stop(shot.voice);
    }
    // Forgotten even when there is no backend, so is_playing() then answers without looking for
    // one.
    voices_.own = 0;
    voices_.one_shots.clear();
}

// Asked every frame by sources that are mostly silent: one with no voice
// needs no backend to know.
bool AudioSource::is_playing() const {
    if (voices_.own == 0 && voices_.one_shots.empty()) return false;
    const AudioBackend* audio = backend();
    if (audio == nullptr) return false;
    if (voices_.own != 0 && audio->is_playing(voices_.own)) return true;
    return std::any_of(voices_.one_shots.begin(), voices_.one_shots.end(),
                       [audio](const OneShot& shot) { return audio->is_playing(shot.voice); });
}

void AudioSource::on_enable() {
    if (play_on_enable) play();
}

AudioBackend* AudioSource::backend() const {
    if (auto* system = world().system<AudioSystem>()) return &system->backend();
    // Worlds may run on several threads; the warning is still said once.
    static std::atomic<bool> reported{false};
    // exchange() returns the earlier value, so just the first caller sees false and logs.
    if (!reported.exchange(true)) {
        log::warning("audio: the world has no AudioSystem, so sound sources stay silent");
    }
    return nullptr;
}

float AudioSource::effective_volume(float scale) const { return mute_ ? 0.0f : volume_ * scale; }

void AudioSource::drop_finished_one_shots(AudioBackend& audio) {
    std::erase_if(voices_.one_shots, [&audio](const OneShot& shot) { return !audio.is_playing(shot.voice); });
}

}  // namespace zw
