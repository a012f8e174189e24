#pragma once
// Choices made in the menu that the game scene reads.
namespace zw {

enum class GraphicsSettings { Low = 0, Medium = 1, High = 2 };

// A skin's start bonus: skins 0 and 1 give Nothing, skin n >= 2 gives n - 1.
enum class StartImprovments { Nothing = 0, Armor = 1, Health = 2, Damage = 3, HeatSpeed = 4, Speed = 5 };

// Weapon indices run from 0 (pistol) to 6 (rocket launcher); the weapon
// panel's tables, the shop's weapon lots and the gift's pictures follow them.
inline constexpr int weapon_index_count = 7;

}  // namespace zw
