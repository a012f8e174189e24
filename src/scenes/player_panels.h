#pragma once
// The player's panels and effects in the game scene: the lose panel, the
// end-of-round panel and the pause panel (each animated on real time, so
// they move while the game stands still), the perk chooser, the pause
// button and the sensitivity slider, the blood overlay on the camera, the
// regeneration, shield, slow-down and resurrection effects, and the
// footstep clips.
//
// Buttons by object name, for the window and the autopilot: "Pause
// button"; "Resume button" (pause panel); "Resurrect button" and "Give up
// button" (lose panel); "Double money button" and "Menu button" (end-of-round
// panel); "Perk button 1" to "Perk button 3" (perk chooser).
#include <filesystem>
#include <memory>
#include <string>

#include "scenes/perk_content.h"

namespace zw {

class AnimatorController;
class GameObject;
class PlayerMove;
class World;

struct PlayerPanelAssets {
    PerkContent perks;                                       // content/perks.json
    std::shared_ptr<const AnimatorController> lose_panel;    // content/animators/lose_panel.json
    std::shared_ptr<const AnimatorController> end_panel;     // content/animators/end_game_panel.json
    std::shared_ptr<const AnimatorController> pause_panel;   // content/animators/pause_panel.json
    std::shared_ptr<const AnimatorController> exp_popup;     // content/animators/exp_popup.json
};

// Empty `problem` when everything loaded; otherwise "file: /pointer: what
// is wrong". The panel hooks must be registered first.
std::string load_player_panel_assets(const std::filesystem::path& content_folder, PlayerPanelAssets& out);

// `camera` carries the blood overlay; `body` is the player's own object.
void build_player_effects(World& world, PlayerMove& player, GameObject& body, GameObject& camera);
void build_player_panels(World& world, PlayerMove& player, const PlayerPanelAssets& assets);

}  // namespace zw
