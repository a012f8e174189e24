#pragma once
// Everything the scenes are built from, loaded and checked once at start-up
// and shared read-only by every world (rounds may run side by side).
#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "scenes/game_content.h"
#include "scenes/menu_content.h"
#include "scenes/player_builder.h"
#include "scenes/text_table.h"
#include "waves/wave_constructor.h"

namespace zw {

class AnimatorController;

// The menu scene's controllers: the showcase character, the main menu
// canvas and the shop canvas.
struct MenuAnimators {
    std::shared_ptr<const AnimatorController> showcase;
    std::shared_ptr<const AnimatorController> menu_canvas;
    std::shared_ptr<const AnimatorController> shop_canvas;
};

struct GameAssets {
    GameContent content;
    // Indexed by animator slot (ZombiePoolTest::ReturnArrayIndexOfAnimators).
    std::array<AnimatorConstructor, zombie_type_count> zombie_animators;
    std::shared_ptr<const AnimatorController> money_popup;
    std::shared_ptr<const PlayerAssets> player;
    MenuContent menu;
    MenuAnimators menu_animators;
    TextTable text;  // the words on the widgets of both scenes
};

struct GameAssetsLoad {
    std::shared_ptr<const GameAssets> assets;
    std::string problem;  // "file: /pointer: what is wrong" when assets is empty
};

GameAssetsLoad load_game_assets(const std::filesystem::path& content_folder);

}  // namespace zw
