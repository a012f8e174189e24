#pragma once
// The words of the front end, read from content/text/en.json: one entry per
// widget that shows words, keyed by its path of object names from its root
// ("Main menu/Start button"); the number at the end of a name may be "#"
// for every one of a row ("Perk chooser/Perks/Perk button #/Caption").
//
// {
//   "widgets"*: {
//     "Main menu/Start button": {"label": "Play", "icon": "play", "hint": "..."},
//     "HUD/Wave number": {"value": "Wave {}"},
//     "Player HUD/Health": {"value": "{current} / {maximum}", "icon": "heart"}
//   },
//   "pictures": {                      // by picture name, as the content names them
//     "weapon_pistol": {"label": "Pistol", "icon": "crosshair"}
//   }
// }
//
// An entry has a label, a value or an icon; a value's only braces are "{}"
// (the game's text) or "{current}" and "{maximum}" (a bar's figures). Every
// widget of the scenes that shows words must have an entry, and every entry
// must name such a widget: a table that misses one is refused at load as
// "file: /widgets: what", so a missing label never reaches a player.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/icon.h"
#include "engine/ui/picture_words.h"

namespace zw {

class World;

struct TextEntry {
    std::string label;
    std::string value;
    std::string hint;
    Icon icon = Icon::None;
};

struct TextTable {
    std::map<std::string, TextEntry, std::less<>> widgets;
    PictureTable pictures;

    // The entry for a widget's path: its own, else its row's ("... #").
    const TextEntry* find(std::string_view path) const;
};

struct TextTableLoad {
    std::optional<TextTable> table;
    std::string problem;
};

// `worded` lists the paths of the widgets that show words.
TextTableLoad read_text_table(const std::string& text, const std::string& file, const std::vector<std::string>& worded);
TextTableLoad load_text_table(const std::filesystem::path& file, const std::vector<std::string>& worded);

// Puts each entry's words on the widgets it names, and the pictures' words
// where the front end finds them.
void put_words_on_widgets(World& world, const TextTable& table);

// "Perk button 2" -> "Perk button #"; a name without a number stays.
std::string row_path(std::string_view path);

}  // namespace zw
