#pragma once
// The authored data of the menu scene, read from content/menu.json:
//
// {
//   "store_page"*: "https://...",       // opened by the rate button; http or https only
//   "skies"*: [                         // exactly two, one of which each menu visit shows
//     {"name"*: "Dusk", "top"*: [r, g, b], "horizon"*: [r, g, b],
//      "light"*: {"color"*: [r, g, b], "intensity"*: 1.0}}   // intensity 0 to 8
//   ],
//   "skins"*: [                         // exactly seven, by skin index, each its own colour
//     {"name"*: "Survivor", "color"*: [r, g, b], "picture"*: "skin_survivor",
//      "price"*: 0, "bought"*: true}    // price 0 to 1000000
//   ],
//   "weapons"*: [                       // exactly seven, by weapon index (0 pistol ... 6 rockets)
//     {"name"*: "Pistol", "picture"*: "weapon_pistol", "price"*: 0, "bought"*: true}
//   ],
//   "gift"*: {"closed_box"*: "gift_closed", "open_box"*: "gift_open"}
// }
//
// Fields marked * are required; colour channels lie in 0 to 1. A broken file
// is refused with "file: /json/pointer: what is wrong".
#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include "menu/menu_settings.h"
#include "engine/ui/color.h"
#include "engine/visibility/mesh.h"
#include "engine/visibility/skybox.h"
#include "scenes/scene_sky.h"

namespace zw {

inline constexpr std::size_t menu_sky_count = 2;
inline constexpr std::size_t skin_lot_count = 7;

using MenuSky = SceneSky;

struct MenuLot {
    std::string name;
    std::string picture;
    int price = 0;
    bool bought = false;
};

struct MenuSkin {
    MenuLot lot;
    Mesh mesh;
};

struct MenuContent {
    std::string store_page;
    std::array<MenuSky, menu_sky_count> skies;
    std::array<MenuSkin, skin_lot_count> skins;
    std::array<MenuLot, weapon_index_count> weapons;
    std::string closed_box_picture;
    std::string open_box_picture;
};

struct MenuContentLoad {
    std::optional<MenuContent> content;
    std::string problem;  // "file: /pointer: what is wrong" when content is empty
};

// `file` only names the text in messages.
MenuContentLoad read_menu_content(const std::string& text, const std::string& file);
MenuContentLoad load_menu_content(const std::filesystem::path& file);

}  // namespace zw
