#pragma once
// The weapons the player carries, one object per slot in the player's hands
// (all switched off until a draw clip shows one), each with its laser, fire
// points, effects and sounds, tuned from weapons.json; the rocket and its
// explosion templates; and the arena's explosive barrels.
#include <vector>

#include "engine/math/vector3.h"
#include "scenes/weapon_content.h"

namespace zw {

class GameObject;
class PlayerMove;
class ProgressBar;
class Transform;
class World;

// Where a weapon's muzzle sits in the player's hands.
inline constexpr Vector3 hands_offset{0.25f, 0.0f, 0.35f};
inline constexpr Vector3 muzzle_offset{0.0f, 0.0f, 0.3f};

void build_weapons(World& world, Transform& hands, PlayerMove& player, const WeaponContent& weapons,
                   ProgressBar& temperature);

// The flying rocket the launcher clones, with its trail, and its explosion
// effect and sound templates.
GameObject& build_rocket_template(World& world, const RocketTuning& tuning);

// Makes the arena's barrels explosive.
void arm_barrels(World& world, const std::vector<GameObject*>& barrels, const BarrelTuning& tuning);

}  // namespace zw
