#pragma once

namespace zw {

enum class ZombieType { Walking = 0, Running = 1, Crawling = 2, Shooting = 3, Explosing = 4, Toxic = 5 };

enum class ZombieState { Move = 0, Attack = 1, Death = 2, ToxicHarch = 3 };

constexpr int zombie_type_count = 6;

}  // namespace zw
