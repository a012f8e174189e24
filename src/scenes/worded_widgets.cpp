/*
 * Builds one list of object-name paths for widgets that show words and hands out a reference to
 * it. Small helpers append the paths of one area at a time, partly from fixed lists and partly by
 * joining a parent path to part names or running numbers. The numbered shop lots and perk buttons
 * follow shared count constants, so a larger count adds paths without an edit here. The paths are
 * plain text that nothing here checks, so an object renamed in a scene builder has to be renamed
 * here as well.
 */
#include "scenes/worded_widgets.h"

#include "player/improvments.h"
#include "scenes/how_to_play_card.h"
#include "scenes/menu_content.h"

namespace zw {
namespace {

void add_menu(std::vector<std::string>& paths) {
    for (const char* path :
         {"Main menu/Title", "Main menu/Start button", "Main menu/Shop button", "Main menu/Settings button",
          "Main menu/Money for advert button", "Main menu/Rate button", "Main menu/Money panel/Money",
          "Main menu/Settings panel/Graphics", "Main menu/Settings panel/Sound",
          "Main menu/Settings panel/Warning button", "Main menu/Settings panel/Controls button",
          "Main menu/Settings panel/Settings close button"}) {
        paths.emplace_back(path);
    }
}

void add_shop(std::vector<std::string>& paths) {
    for (const char* path :
         {"Shop/Title", "Shop/Weapons tab", "Shop/Skins tab", "Shop/Weapon lots/Buy weapon button/Weapon price",
          "Shop/Skin lots/Buy skin button/Skin price", "Shop/Close shop button", "Shop/Not enough money panel/Message",
          "Shop/Not enough money panel/Not enough money close button", "Shop/Not enough money panel/Missing",
          "Shop/Weapon lots/Weapon figures/Damage", "Shop/Weapon lots/Weapon figures/Fire rate",
          "Shop/Weapon lots/Weapon figures/Firing time"}) {
        paths.emplace_back(path);
    }
    // The std::string has to come first in the sum, because two C strings cannot be joined with +.
    // "Armour" gives "Shop/Skin lots/Skin bonus/Armour".
    for (const char* bonus : {"No bonus", "Armour", "Health", "Damage", "Heat", "Speed"}) {
        paths.push_back(std::string("Shop/Skin lots/Skin bonus/") + bonus);
    }
    // The empty part stands for the lot object itself, so one lot adds four paths: "Shop/Weapon
    // lots/Weapon lot 0", then the same with "/Price", "/Owned" and "/Equipped".
    auto add_lot = [&paths](const std::string& lot) {
        for (const char* part : {"", "/Price", "/Owned", "/Equipped"}) paths.push_back(lot + part);
    };
    // Lots are numbered from 0, unlike the perk buttons, so the last one is the count minus one.
    for (int i = 0; i < weapon_index_count; ++i) add_lot("Shop/Weapon lots/Weapon lot " + std::to_string(i));
    for (std::size_t i = 0; i < skin_lot_count; ++i) add_lot("Shop/Skin lots/Skin lot " + std::to_string(i));
}

void add_gift_and_prompts(std::vector<std::string>& paths) {
    for (const char* path :
         {"Gift/Open gift button/Caption", "Gift/Reward panel/Money gift/Money gift amount",
          "Gift/Reward panel/Money gift/Double gift button", "Rate prompt/Message", "Rate prompt/Rate now button",
          "Rate prompt/Later button", "Thanks for rating/Message", "Thanks for rating/Thanks ok button",
          "Warning/Message", "Warning/Warning close button"}) {
        paths.emplace_back(path);
    }
}

void add_round(std::vector<std::string>& paths) {
    for (const char* path :
         {"HUD/Wave number", "HUD/Wave progress", "HUD/Round money", "HUD/Sound", "HUD/Wave money popup/Wave money",
          "Player HUD/Health", "Player HUD/Experience", "Player HUD/Weapon temperature", "Player HUD/Level",
          "Player HUD/Combo popup/Combo multiplier", "Player HUD/Experience popup",
          "Pause controls/Pause button/Caption", "Player HUD/Wave banner", "Player HUD/Combo popup/Combo pay",
          "Player HUD/Overheated"}) {
        paths.emplace_back(path);
    }
}

// Where a path ends in "/Caption", the words belong to a child of the button and not to the
// button, so the two forms are not interchangeable.
void add_round_panels(std::vector<std::string>& paths) {
    for (const char* path :
         {"Pause panel/Pause panel content/Title", "Pause panel/Pause panel content/Resume button/Caption",
          "Pause panel/Pause panel content/Sensitivity slider",
          "Pause panel/Pause panel content/Quit to menu button/Caption", "Lose panel/Lose panel content/Title",
          "Lose panel/Lose panel content/Resurrect button/Caption",
          "Lose panel/Lose panel content/Give up button/Caption", "End of round panel/End of round panel content/Title",
          "End of round panel/End of round panel content/Wave reached",
          "End of round panel/End of round panel content/Zombies killed",
          "End of round panel/End of round panel content/Money earned",
          "End of round panel/End of round panel content/Double money button/Caption",
          "End of round panel/End of round panel content/Menu button/Caption", "Perk chooser/Title"}) {
        paths.emplace_back(path);
    }
    // Perk buttons are numbered from 1 up to and including the count, hence the <= here.
    for (int i = 1; i <= Improvments::button_count; ++i) {
        paths.push_back("Perk chooser/Perks/Perk button " + std::to_string(i) + "/Caption");
    }
}

// Both scenes carry the how-to-play card.
void add_how_to_play_card(std::vector<std::string>& paths) {
    for (const char* line : {"Title", "Move", "Aim", "Fire", "Pause", "Close hint"}) {
        paths.push_back(std::string(how_to_play_card_name) + "/" + line);
    }
}

}  // namespace

const std::vector<std::string>& worded_widget_paths() {
    // The lambda runs on the first call only, and later calls return the same vector. It lives
    // until the program ends, so callers may keep the reference.
    static const std::vector<std::string> paths = [] {
        std::vector<std::string> all;
        add_how_to_play_card(all);
        add_menu(all);
        add_shop(all);
        add_gift_and_prompts(all);
        add_round(all);
        add_round_panels(all);
        return all;
    }();
    return paths;
}

}  // namespace zw
