#pragma once
// The layers the game's scenes put objects on, and the masks its queries use.
#include "engine/physics/layers.h"

namespace zw::scene_layers {

// Walls and props stay on the default layer.
inline constexpr int obstacles = 0;
inline constexpr int ground = 8;
inline constexpr int zombies = 9;
inline constexpr int player = 10;
inline constexpr int barrels = 11;
inline constexpr int rockets = 12;
// The player's hit box for zombie bullets and spit, apart from the player's
// other volumes, which the shots fly through.
inline constexpr int player_hit_box = 13;
// Zombie bullets and spit: they pass through zombies, their own shooter
// first of all, through the player's attack range and through each other.
inline constexpr int zombie_shots = 14;

// What stops a zombie's line of fire or sight: walls, props and barrels.
inline constexpr LayerMask zombie_cover = layer_bit(obstacles) | layer_bit(barrels);

}  // namespace zw::scene_layers
