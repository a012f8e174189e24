#pragma once
// Where a screenshot run puts the game before the picture is taken, so that
// one command shows each screen a player meets: the menu and its panels, the
// gift box closed and opened, the shop on each tab and its refusal, a round
// at waves 1, 4, 5 and 6 (the first with spitters, the first with bloaters)
// and each of the round's panels, the advert card, and the moments a fight
// passes too fast to catch by its time: a resurrection just begun, a barrel
// going off beside the player in wave 4, and one pickup of each kind on the
// ground before him (as a dying zombie leaves them), the weapon in hand
// locked by its heat, and a hit just taken. A stage plays the game's
// own calls (the buttons' handlers, a level-up, a death) on the session
// before the window's loop starts.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zw::app {

class GameSession;

enum class ScreenshotStage {
    Menu,
    Gift,
    GiftMoney,
    GiftWeapon,
    ShopWeapons,
    ShopSkins,
    ShopShort,
    Settings,
    Advert,
    Wave1,
    Wave4,
    Wave5,
    Wave6,
    Perks,
    Lose,
    EndOfRound,
    Pause,
    Resurrection,
    BarrelBlast,
    Pickups,
    Overheated,
    Hurt,
};

std::optional<ScreenshotStage> screenshot_stage_named(std::string_view name);
const std::vector<std::string>& screenshot_stage_names();

// Whether the autopilot plays on while the window runs to the picture.
bool stage_plays(ScreenshotStage stage);
// Plays the session to the stage, with the menu's graphics level set to
// `graphics` (0 low to 2 high) first when one is given, as a player sets it
// before a round; false with `problem` when it could not.
bool reach_stage(GameSession& session, ScreenshotStage stage, std::string& problem,
                 std::optional<int> graphics = std::nullopt);

}  // namespace zw::app
