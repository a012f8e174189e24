#pragma once
// The player of the game scene: its body with the navigation agent, the
// animation and the attack-range and bullet hit volumes, the camera behind
// it, the weapons it carries (switched off until drawn) with their effects,
// the weapon panel, the HUD widgets the player drives, and its panels and
// effects (scenes/player_panels.h).
#include <filesystem>
#include <memory>
#include <string>

#include "scenes/game_content.h"
#include "scenes/player_panels.h"
#include "scenes/weapon_content.h"

namespace zw {

class AnimatorController;
class PlayerMove;
class Text;
class World;

struct PlayerAssets {
    WeaponContent weapons;
    std::shared_ptr<const AnimatorController> animator;  // content/animators/player.json
    PlayerPanelAssets panels;
};

struct PlayerAssetsLoad {
    std::shared_ptr<const PlayerAssets> assets;
    std::string problem;  // "file: /pointer: what is wrong" when assets is empty
};

// Reads weapons.json, perks.json and the player's and panels' controllers
// in animators/ of `content_folder`. The
// game's animation methods must be registered first.
PlayerAssetsLoad load_player_assets(const std::filesystem::path& content_folder);

PlayerMove& build_player(World& world, const ArenaLayout& arena, Text& round_money, const PlayerAssets& assets);

}  // namespace zw
