#pragma once
// Seeded generator for gameplay randomness. xoshiro256** seeded through
// splitmix64, with every mapping to ranges done here in integer arithmetic, so
// a seed replays the same waves on every compiler and standard library.
#include <cstdint>

#include "engine/math/vector3.h"

namespace zw {

class Random {
public:
    explicit Random(std::uint64_t seed = 1);

    void reseed(std::uint64_t seed);

    // Raw 64 bits; everything else is built on this.
    std::uint64_t next_u64();

    int range(int a, int b);        // uniform in [a, b); a when b <= a
    float range(float a, float b);  // uniform between a and b, both ends reachable, either order
    float value();                  // [0, 1], both ends reachable

    Vector2 inside_unit_circle();   // uniform over the disc, magnitude <= 1
    Vector3 inside_unit_sphere();   // uniform over the ball, magnitude <= 1
    Vector3 on_unit_sphere();       // uniform direction, magnitude 1

private:
    // Uniform in [0, n) without modulo bias; n must be non-zero.
    std::uint64_t below(std::uint64_t n);

    std::uint64_t state_[4];
};

}  // namespace zw
