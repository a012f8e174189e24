/*
 * Turns a clip's name and length into mono samples. synthesise picks a SoundKind from the words in
 * the name, hashes the name into a pitch and a noise seed, sizes the buffer and hands it to one
 * generator, which fills it in place. The generators read their duration from out.size() and keep
 * filter and phase state in locals, so calls share nothing but the constant word table, and the
 * same name and length give the same samples.
 */
#include "app/window/clip_synth.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/math/mathf.h"

namespace zw::app {
namespace {

constexpr float shortest_seconds = 0.05f;
constexpr float longest_seconds = 30.0f;
constexpr float music_seconds = 8.0f;

// FNV-1a over the raw bytes. Case counts here although sound_kind_of ignores it, so "Shot" and
// "shot" are the same kind but hash apart.
std::uint32_t name_hash(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash;
}

// A small deterministic noise source, so every run makes the same clips.
class Noise {
public:
    // Xorshift can't leave a state of zero and would give a constant instead of noise, so the low
    // bit is forced on.
    explicit Noise(std::uint32_t seed) : state_(seed | 1u) {}
    float next() {
        state_ ^= state_ << 13u;
        state_ ^= state_ >> 17u;
        state_ ^= state_ << 5u;
        // The low 24 bits fit a float exactly: 0 gives -1, 0x800000 gives 0 and 0xffffff just
        // under 1.
        return static_cast<float>(state_ & 0xffffffu) / static_cast<float>(0x800000u) - 1.0f;
    }

private:
    std::uint32_t state_;
};

float seconds_at(std::size_t i) { return static_cast<float>(i) / static_cast<float>(synth_sample_rate); }

void shot(std::vector<float>& out, float pitch, Noise& noise) {
    float low = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = seconds_at(i);
        // A one-pole low-pass: low moves a quarter of the way to fresh noise per sample. The 0.05
        // in explosion follows more slowly, for a deeper rumble.
        low += (noise.next() - low) * 0.25f;
        const float thump = std::sin(2.0f * pi * (60.0f + pitch * 0.2f) * t) * std::exp(-t * 30.0f);
        out[i] = (low * 0.8f + thump * 0.6f) * std::exp(-t * 18.0f);
    }
}

void explosion(std::vector<float>& out, Noise& noise) {
    float low = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = seconds_at(i);
        low += (noise.next() - low) * 0.05f;
        // The slow filter leaves little amplitude, so it is raised fourfold and clipped before the
        // decay.
        out[i] = std::clamp(low * 4.0f, -1.0f, 1.0f) * std::exp(-t * 3.0f);
    }
}

void growl(std::vector<float>& out, float pitch, Noise& noise) {
    // Folds the pitch so the growl stays between 70 and 130 Hz: a pitch of 200 leaves 20, so 90
    // Hz.
    const float base = 70.0f + std::fmod(pitch, 60.0f);
    float phase = 0.0f;
    const float length = seconds_at(out.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = seconds_at(i);
        // The frequency wobbles by 12 Hz, so phase is summed sample by sample; multiplying the
        // current frequency by t would swing the pitch wider as t grows.
        phase += (base + 12.0f * std::sin(2.0f * pi * 5.0f * t)) / static_cast<float>(synth_sample_rate);
        const float saw = 2.0f * (phase - std::floor(phase)) - 1.0f;
        // Half a sine over the clip, zero at both ends, so the growl starts and stops without a
        // click.
        const float swell = std::sin(pi * std::clamp(t / std::max(length, 0.01f), 0.0f, 1.0f));
        out[i] = (saw * 0.6f + noise.next() * 0.15f) * swell;
    }
}

void footstep(std::vector<float>& out, Noise& noise) {
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = seconds_at(i);
        out[i] = (noise.next() * 0.4f + std::sin(2.0f * pi * 90.0f * t)) * std::exp(-t * 40.0f) * 0.5f;
    }
}

// A slow minor arpeggio that loops cleanly over its length.
void music(std::vector<float>& out) {
    constexpr std::array<float, 8> notes{220.0f, 261.63f, 329.63f, 261.63f, 196.0f, 246.94f, 293.66f, 246.94f};
    const std::size_t per_note = out.size() / notes.size();
    for (std::size_t i = 0; i < out.size(); ++i) {
        // At 8 seconds each note has 44100 samples. Samples left over by the integer division
        // would give index 8, so they stay on the last note.
        const std::size_t note = std::min(i / std::max<std::size_t>(per_note, 1), notes.size() - 1);
        const float t = seconds_at(i);
        const float into = seconds_at(i - note * per_note);
        const float tone = std::sin(2.0f * pi * notes[note] * t) + 0.3f * std::sin(2.0f * pi * notes[note] * 0.5f * t);
        out[i] = tone * 0.25f * std::exp(-into * 1.5f);
    }
}

// Glides linearly from one frequency to the other while fading to silence; equal ends give a
// steady tone, which is how Beep uses it.
void sweep(std::vector<float>& out, float from, float to) {
    float phase = 0.0f;
    const float length = std::max(seconds_at(out.size()), 0.01f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = seconds_at(i);
        const float share = t / length;
        phase += (from + (to - from) * share) / static_cast<float>(synth_sample_rate);
        out[i] = std::sin(2.0f * pi * phase) * 0.5f * (1.0f - share);
    }
}

// Two low thuds, a heartbeat, under a short rising hiss: not a gun, not a
// growl, and not a chime, so it reads as "something is there" over the round.
void warning(std::vector<float>& out, Noise& noise) {
    constexpr std::array<float, 2> beats{0.0f, 0.22f};
    float hiss = 0.0f;
    const float length = std::max(seconds_at(out.size()), 0.01f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = seconds_at(i);
        float thud = 0.0f;
        for (const float beat : beats) {
            const float into = t - beat;
            // Before its beat a thud must be skipped, not just quiet: at t = 0 the second has into
            // = -0.22, where the decay would be a gain of about 22.
            if (into >= 0.0f) thud += std::sin(2.0f * pi * 55.0f * into) * std::exp(-into * 14.0f);
        }
        hiss += (noise.next() - hiss) * 0.6f;
        const float share = t / length;
        // The share factor is 0 at both ends and 1 halfway, so the hiss peaks mid-clip.
        out[i] = std::clamp(thud * 0.8f + hiss * 0.25f * share * (1.0f - share) * 4.0f, -1.0f, 1.0f);
    }
}

}  // namespace

SoundKind sound_kind_of(std::string_view clip_name) {
    // The first row found in the name wins, so order matters: "zombie_fire" is a Shot because
    // "fire" stands before "zombie".
    static const std::array<std::pair<const char*, SoundKind>, 16> words{{
        {"explo", SoundKind::Explosion}, {"boom", SoundKind::Explosion}, {"blast", SoundKind::Explosion},
        {"shot", SoundKind::Shot},       {"shoot", SoundKind::Shot},     {"fire", SoundKind::Shot},
        {"growl", SoundKind::Growl},     {"grawl", SoundKind::Growl},    {"zombie", SoundKind::Growl},
        {"step", SoundKind::Footstep},   {"music", SoundKind::Music},    {"level", SoundKind::Chime},
        {"money", SoundKind::Chime},     {"lose", SoundKind::Fall},      {"hurt", SoundKind::Fall},
        {"warn", SoundKind::Warning},
    }};
    std::string name(clip_name);
    // tolower is undefined for negative values other than EOF, hence the unsigned char.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const auto& [word, kind] : words) {
        if (name.find(word) != std::string::npos) return kind;
    }
    return SoundKind::Beep;
}

std::vector<float> synthesise(const AudioClip& clip) {
    const SoundKind kind = sound_kind_of(clip.name);
    float seconds = std::clamp(clip.length_seconds, shortest_seconds, longest_seconds);
    // Comes after the clamp, so music lasts 8 to 30 seconds whatever length the clip gives.
    if (kind == SoundKind::Music) seconds = std::max(seconds, music_seconds);
    std::vector<float> out(static_cast<std::size_t>(seconds * static_cast<float>(synth_sample_rate)));
    const std::uint32_t hash = name_hash(clip.name);
    // Whole pitches from 200 to 599. At 200 a Chime rises from 400 to 800 Hz and a Fall drops from
    // 300 to 80.
    const float pitch = 200.0f + static_cast<float>(hash % 400u);
    Noise noise(hash);
    switch (kind) {
        case SoundKind::Shot: shot(out, pitch, noise); break;
        case SoundKind::Explosion: explosion(out, noise); break;
        case SoundKind::Growl: growl(out, pitch, noise); break;
        case SoundKind::Footstep: footstep(out, noise); break;
        case SoundKind::Music: music(out); break;
        case SoundKind::Chime: sweep(out, pitch * 2.0f, pitch * 4.0f); break;
        case SoundKind::Fall: sweep(out, pitch * 1.5f, pitch * 0.4f); break;
        case SoundKind::Warning: warning(out, noise); break;
        case SoundKind::Beep: sweep(out, pitch * 2.0f, pitch * 2.0f); break;
    }
    return out;
}

}  // namespace zw::app
