#pragma once
// The layers the game's scenes put objects on, and the masks its queries use.
#include "platform/physics/layers.h"

namespace zw::scene_layers {

inline constexpr int ground = 8;
inline constexpr int zombies = 9;
inline constexpr int player = 10;
inline constexpr int barrels = 11;
inline constexpr int rockets = 12;

}  // namespace zw::scene_layers
