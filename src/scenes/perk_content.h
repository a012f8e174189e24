#pragma once
// The perk catalogue of the level-up chooser, read from content/perks.json:
//
// {
//   "perks": [                          // at least three different numbers
//     {
//       "number"*: 0,                   // 0 damage, 1 faster shots, 2 slower heating,
//                                       // 3 speed, 4 health, 5 armour
//       "caption"*: "Damage +30%",      // the button's text, not empty
//       "icon": ""                      // picture name; empty for none
//     }
//   ]
// }
//
// Fields marked * are required. A catalogue with fewer than three different
// numbers is refused: the chooser shows three different perks at once. A
// broken file is refused with "file: /json/pointer: what is wrong".
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "player/improvments.h"

namespace zw {

struct PerkContent {
    std::vector<Improvments::ImproveData> perks;
};

struct PerkContentLoad {
    std::optional<PerkContent> content;
    std::string problem;  // "file: /pointer: what is wrong" when content is empty
};

// `file` only names the text in messages.
PerkContentLoad read_perk_content(const std::string& text, const std::string& file);
PerkContentLoad load_perk_content(const std::filesystem::path& file);

}  // namespace zw
