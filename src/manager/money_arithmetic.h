#pragma once
// Money stays a 32-bit integer, as the store keeps it. A sum that would pass
// the largest amount stops there: a wrapped one would turn the balance of a
// player who saved up for long into a debt. Every change of money goes
// through these: banking, rewards, gifts, pickups and purchases.
#include <cstdint>
#include <limits>

namespace zw {

inline int clamp_money(std::int64_t amount) {
    using limits = std::numeric_limits<int>;
    if (amount > limits::max()) return limits::max();
    if (amount < limits::min()) return limits::min();
    return static_cast<int>(amount);
}

// money + amount, held at the ends of the 32-bit range instead of wrapping.
inline int saturating_add(int money, int amount) {
    return clamp_money(std::int64_t{money} + std::int64_t{amount});
}

// money - amount, held the same way.
inline int saturating_subtract(int money, int amount) {
    return clamp_money(std::int64_t{money} - std::int64_t{amount});
}

}  // namespace zw
