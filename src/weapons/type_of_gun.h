#pragma once
// The kind of a weapon, set on each weapon in the scene. It is numbered
// differently from the weapon index of the menu and the HUD.
namespace zw {

enum class TypeOfGun { Pistol = 0, Automat = 1, Shotgun = 2, Flametrow = 3, Uzis = 4, RPG = 5, Minigun = 6 };

}  // namespace zw
