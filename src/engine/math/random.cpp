#include "engine/math/random.h"

#include <algorithm>

namespace zw {
namespace {

// value() draws one of 2^24 + 1 evenly spaced steps; 2^24 keeps every step
// exact in a float, and the extra step is what makes 1 itself reachable.
constexpr std::uint64_t kValueSteps = std::uint64_t{1} << 24;

std::uint64_t splitmix64(std::uint64_t& x) {
    x += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = x;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr std::uint64_t rotl(std::uint64_t v, int k) { return (v << k) | (v >> (64 - k)); }

}  // namespace

Random::Random(std::uint64_t seed) { reseed(seed); }

void Random::reseed(std::uint64_t seed) {
    // splitmix64 never yields four zero words, the one state xoshiro cannot leave.
    for (std::uint64_t& word : state_) word = splitmix64(seed);
}

std::uint64_t Random::next_u64() {
    const std::uint64_t result = rotl(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 45);
    return result;
}

std::uint64_t Random::below(std::uint64_t n) {
    // Drop the short partial block at the bottom of the 2^64 range so every
    // residue is equally likely; (2^64 - n) % n is its size.
    const std::uint64_t reject_below = (0 - n) % n;
    std::uint64_t r = next_u64();
    while (r < reject_below) r = next_u64();
    return r % n;
}

int Random::range(int a, int b) {
    if (b <= a) return a;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
    return static_cast<int>(static_cast<std::int64_t>(a) + static_cast<std::int64_t>(below(span)));
}

float Random::value() { return static_cast<float>(below(kValueSteps + 1)) / static_cast<float>(kValueSteps); }

float Random::range(float a, float b) {
    const std::uint64_t step = below(kValueSteps + 1);
    if (step == 0) return a;
    if (step == kValueSteps) return b;
    // Double keeps b - a finite across the whole float range; the clamp stops
    // rounding from landing a hair outside the interval.
    const double t = static_cast<double>(step) / static_cast<double>(kValueSteps);
    const double v = static_cast<double>(a) + (static_cast<double>(b) - a) * t;
    return std::clamp(static_cast<float>(v), std::min(a, b), std::max(a, b));
}

Vector2 Random::inside_unit_circle() {
    // Rejection from the square is exactly uniform and accepts about 79% of draws.
    for (;;) {
        const Vector2 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
        if (p.sqr_magnitude() <= 1.0f) return p;
    }
}

Vector3 Random::inside_unit_sphere() {
    // About 52% of cube draws land in the ball.
    for (;;) {
        const Vector3 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
        if (p.sqr_magnitude() <= 1.0f) return p;
    }
}

Vector3 Random::on_unit_sphere() {
    // Points very near the centre would normalise to a poorly rounded direction.
    for (;;) {
        const Vector3 p = inside_unit_sphere();
        if (p.sqr_magnitude() >= 1e-4f) return p.normalized();
    }
}

}  // namespace zw
