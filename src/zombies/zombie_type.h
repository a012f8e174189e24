#pragma once

namespace zw {

enum class ZombieType { Walking = 0, Running = 1, Crawling = 2, Shooting = 3, Explosing = 4, Toxic = 5 };

enum class ZombieState { Move = 0, Attack = 1, Death = 2, ToxicHarch = 3 };

constexpr int zombie_type_count = 6;

// The kind's name as the content files and the trace write it.
constexpr const char* zombie_type_name(ZombieType type) {
    constexpr const char* names[zombie_type_count] = {"Walking", "Running", "Crawling",
                                                      "Shooting", "Explosing", "Toxic"};
    const int index = static_cast<int>(type);
    return index >= 0 && index < zombie_type_count ? names[index] : "Unknown";
}

}  // namespace zw
