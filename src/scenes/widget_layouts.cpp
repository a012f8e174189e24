#include "scenes/widget_layouts.h"

#include <iterator>
#include <string>

#include "engine/scene/world.h"
#include "scenes/menu_content.h"

namespace zw {
namespace {

// Anchors are fractions of the parent, with x growing to the right and y downward. Offsets from a
// right or bottom anchor are therefore negative to move a widget inward.
constexpr Vector2 top_left{0.0f, 0.0f};
constexpr Vector2 top_centre{0.5f, 0.0f};
constexpr Vector2 top_right{1.0f, 0.0f};
constexpr Vector2 centre{0.5f, 0.5f};
constexpr Vector2 bottom_centre{0.5f, 1.0f};
constexpr Vector2 bottom_right{1.0f, 1.0f};

// At a corner or edge, the widget's own matching point placed there.
Anchoring at(Vector2 anchor, Vector2 offset, Vector2 size) { return anchored_at(anchor, anchor, offset, size); }

// Panels start switched off, so the root is looked for among every object
// rather than the active ones only.
GameObject* find_root(const World& world, std::string_view name) {
    // Names need not be unique among roots: the first match in the world's object order wins.
    for (GameObject* object : world.objects()) {
        if (object->transform().parent() == nullptr && object->name() == name) return object;
    }
    return nullptr;
}

// Walks one name at a time and stops with null at the first name that is missing. For "Shop/Skin
// lots/Skin lot 0" it finds the root "Shop", then its child "Skin lots", then that one's child
// "Skin lot 0".
GameObject* find_by_path(const World& world, std::string_view path) {
    std::size_t cut = path.find('/');
    GameObject* at = find_root(world, path.substr(0, cut));
    while (at != nullptr && cut != std::string_view::npos) {
        // Drops the name just used and its slash, so the view starts at the next name. When no
        // slash is left, cut becomes npos, substr takes the whole rest, and the loop ends after
        // that child.
        path.remove_prefix(cut + 1);
        cut = path.find('/');
        Transform* child = at->transform().find_child(path.substr(0, cut));
        at = child != nullptr ? &child->game_object() : nullptr;
    }
    return at;
}

// The showcase character stands in the middle: the main menu's buttons take
// the left edge and the settings the right; the shop lists its lots down
// the left with the buy button bottom right; the prompts sit in the middle.
// A panel given a place of its own shows a backing behind its widgets.
void add_main_menu(std::vector<WidgetPlace>& places) {
    places.push_back({"Main menu/Title", at(top_centre, {0, 20}, {640, 104})});
    places.push_back({"Main menu/Money panel/Money", at(top_right, {-24, 16}, {260, 48})});
    places.push_back({"Main menu/Start button", at(bottom_centre, {0, -48}, {380, 84})});
    const char* left_column[] = {"Shop button", "Settings button", "Money for advert button", "Rate button"};
    for (std::size_t i = 0; i < std::size(left_column); ++i) {
        const float y = 150.0f + 80.0f * static_cast<float>(i);
        places.push_back({std::string("Main menu/") + left_column[i], at(top_left, {24, y}, {320, 64})});
    }
    places.push_back({"Main menu/Settings panel", at(top_right, {-12, 138}, {344, 392})});
    const char* settings[] = {"Graphics", "Sound", "Warning button", "Controls button", "Settings close button"};
    for (std::size_t i = 0; i < std::size(settings); ++i) {
        const float y = 12.0f + 76.0f * static_cast<float>(i);
        places.push_back({std::string("Main menu/Settings panel/") + settings[i], at(top_right, {-12, y}, {320, 60})});
    }
}

void add_lot_list(std::vector<WidgetPlace>& places, const std::string& list, const std::string& lot,
                  std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const float y = 92.0f + 64.0f * static_cast<float>(i);
        const std::string card = "Shop/" + list + "/" + lot + " " + std::to_string(i);
        places.push_back({card, at(top_left, {24, y}, {460, 56})});
        places.push_back({card + "/Picture", anchored_at({0, 0.5f}, {0, 0.5f}, {4, 0}, {72, 50})});
        for (const char* state : {"/Price", "/Owned", "/Equipped"}) {
            places.push_back({card + state, anchored_at({1, 0.5f}, {1, 0.5f}, {-12, 0}, {170, 44})});
        }
    }
}

void add_shop(std::vector<WidgetPlace>& places) {
    places.push_back({"Shop/Title", at(top_centre, {0, 16}, {300, 60})});
    places.push_back({"Shop/Weapons tab", at(top_left, {24, 16}, {220, 60})});
    places.push_back({"Shop/Skins tab", at(top_left, {260, 16}, {220, 60})});
    add_lot_list(places, "Weapon lots", "Weapon lot", weapon_index_count);
    add_lot_list(places, "Skin lots", "Skin lot", skin_lot_count);
    // Only the buy button of the open list shows, so both take one place.
    places.push_back({"Shop/Weapon lots/Buy weapon button", at(bottom_right, {-24, -24}, {340, 84})});
    places.push_back({"Shop/Skin lots/Buy skin button", at(bottom_right, {-24, -24}, {340, 84})});
    places.push_back({"Shop/Close shop button", at(top_right, {-24, 16}, {72, 60})});
    places.push_back({"Shop/Not enough money panel", anchored_at(centre, centre, {0, 0}, {600, 240})});
    places.push_back({"Shop/Not enough money panel/Message", anchored_at(centre, centre, {0, -68}, {520, 56})});
    places.push_back({"Shop/Not enough money panel/Missing", anchored_at(centre, centre, {0, -10}, {520, 48})});
    places.push_back(
        {"Shop/Not enough money panel/Not enough money close button", anchored_at(centre, centre, {0, 64}, {260, 64})});
    // Right of the showcase, above the buy button: the chosen lot's figures or bonus.
    places.push_back({"Shop/Weapon lots/Weapon figures", at(top_right, {-24, 92}, {340, 220})});
    const char* figures[] = {"Damage", "Fire rate", "Firing time"};
    for (std::size_t i = 0; i < std::size(figures); ++i) {
        const float y = 20.0f + 66.0f * static_cast<float>(i);
        places.push_back({std::string("Shop/Weapon lots/Weapon figures/") + figures[i], at(top_centre, {0, y}, {310, 48})});
    }
    places.push_back({"Shop/Skin lots/Skin bonus", at(top_right, {-24, 92}, {340, 96})});
    for (const char* bonus : {"No bonus", "Armour", "Health", "Damage", "Heat", "Speed"}) {
        places.push_back({std::string("Shop/Skin lots/Skin bonus/") + bonus, anchored_at(centre, centre, {0, 0}, {310, 64})});
    }
}

void add_gift(std::vector<WidgetPlace>& places) {
    places.push_back({"Gift/Dimming", filling()});
    // The showcase figure stands in the middle behind the gift: the box and
    // its money take the left of it, what it gave the right, the open button
    // below its feet.
    places.push_back({"Gift/Gift picture", anchored_at(centre, centre, {-360, -100}, {240, 240})});
    places.push_back({"Gift/Open gift button", at(bottom_centre, {0, -40}, {380, 76})});
    places.push_back(
        {"Gift/Reward panel/Money gift/Money gift amount", anchored_at(centre, centre, {-360, 70}, {440, 56})});
    places.push_back(
        {"Gift/Reward panel/Money gift/Double gift button", anchored_at(centre, centre, {-360, 140}, {380, 64})});
    places.push_back({"Gift/Reward panel/Weapon gift", anchored_at(centre, centre, {330, -100}, {220, 220})});
    places.push_back({"Gift/Reward panel/Skin gift", anchored_at(centre, centre, {330, -100}, {220, 220})});
}

void add_prompts(std::vector<WidgetPlace>& places) {
    // These three panels are roots themselves, so their own path has no slash.
    for (const char* panel : {"Rate prompt", "Thanks for rating", "Warning"}) {
        places.push_back({panel, anchored_at(centre, centre, {0, 0}, {980, 260})});
        places.push_back({std::string(panel) + "/Message", anchored_at(centre, centre, {0, -50}, {900, 64})});
    }
    // The two buttons are 260 wide with centres 300 apart, which leaves 40 between them.
    places.push_back({"Rate prompt/Rate now button", anchored_at(centre, centre, {-150, 50}, {260, 64})});
    places.push_back({"Rate prompt/Later button", anchored_at(centre, centre, {150, 50}, {260, 64})});
    places.push_back({"Thanks for rating/Thanks ok button", anchored_at(centre, centre, {0, 50}, {260, 64})});
    places.push_back({"Warning/Warning close button", anchored_at(centre, centre, {0, 50}, {260, 64})});
}

}  // namespace

const std::vector<WidgetPlace>& menu_widget_places() {
    // Filled on the first call only; the reference returned stays valid for the rest of the
    // program.
    static const std::vector<WidgetPlace> places = [] {
        std::vector<WidgetPlace> all;
        add_main_menu(all);
        add_shop(all);
        add_gift(all);
        add_prompts(all);
        return all;
    }();
    return places;
}

// The sticks of the touch layer take the two bottom corners; the fire panel
// and the weapon's temperature sit above the right one.
const std::vector<WidgetPlace>& game_widget_places() {
    static const std::vector<WidgetPlace> places{
        {"HUD/Wave number", at(top_centre, {0, 10}, {320, 42})},
        {"HUD/Wave progress", at(top_centre, {0, 56}, {360, 24})},
        {"HUD/Round money", at(top_right, {-20, 12}, {260, 42})},
        {"HUD/Sound", at(top_right, {-20, 60}, {200, 44})},
        {"HUD/Wave money popup/Wave money", anchored_at(centre, centre, {0, -90}, {320, 60})},
        {"Player HUD/Health", at(top_left, {20, 14}, {340, 34})},
        {"Player HUD/Level", at(top_left, {20, 52}, {64, 32})},
        {"Player HUD/Experience", at(top_left, {92, 55}, {268, 26})},
        // Below the player: the middle above it has the popups of experience and wave money.
        {"Player HUD/Wave banner", anchored_at(centre, centre, {0, 130}, {520, 84})},
        {"Player HUD/Combo popup/Combo multiplier", at(top_centre, {0, 92}, {300, 46})},
        {"Player HUD/Combo popup/Combo pay", at(top_centre, {0, 140}, {300, 34})},
        {"Player HUD/Overheated", at(bottom_right, {-30, -470}, {220, 30})},
        {"Player HUD/Experience popup", anchored_at(centre, centre, {0, -150}, {320, 44})},
        {"Player HUD/Weapon picture", at(bottom_centre, {0, -20}, {220, 64})},
        {"Player HUD/Weapon temperature", at(bottom_right, {-30, -440}, {220, 24})},
        {"Player HUD/Fire panel", at(bottom_right, {-30, -305}, {220, 120})},
        {"Pause controls/Pause button", at(top_right, {-20, 112}, {64, 56})},
    };
    return places;
}

// The panels of the round: a backing in the middle with a title at its top
// and its buttons below; the perk chooser's dimming covers the screen and
// its three cards stand side by side under its title.
const std::vector<WidgetPlace>& round_panel_places() {
    static const std::vector<WidgetPlace> places = [] {
        std::vector<WidgetPlace> all;
        auto panel = [&all](const std::string& root, Vector2 size, std::vector<std::string> rows) {
            const std::string content = root + "/" + root + " content";
            all.push_back({content, anchored_at(centre, centre, {0, 0}, size)});
            all.push_back({content + "/Title", at(top_centre, {0, 16}, {size.x - 40, 84})});
            for (std::size_t i = 0; i < rows.size(); ++i) {
                const float y = 116.0f + 80.0f * static_cast<float>(i);
                all.push_back({content + "/" + rows[i], at(top_centre, {0, y}, {size.x - 120, 64})});
            }
        };
        panel("Pause panel", {560, 460}, {"Resume button", "Sensitivity slider", "Quit to menu button"});
        panel("Lose panel", {560, 300}, {"Resurrect button", "Give up button"});
        panel("End of round panel", {640, 540},
              {"Wave reached", "Zombies killed", "Money earned", "Double money button", "Menu button"});
        all.push_back({"Perk chooser/Dimming", filling()});
        all.push_back({"Perk chooser/Title", at(top_centre, {0, 70}, {640, 110})});
        for (int i = 0; i < 3; ++i) {
            const std::string card = "Perk chooser/Perks/Perk button " + std::to_string(i + 1);
            all.push_back({card, anchored_at(centre, centre, {-330.0f + 330.0f * static_cast<float>(i), 60}, {300, 300})});
            all.push_back({card + "/Caption", at(bottom_centre, {0, -14}, {280, 72})});
        }
        return all;
    }();
    return places;
}

// An existing layout is reused and its anchoring overwritten, so a second pass over the same world
// moves widgets without giving them a second layout.
void lay_out_widgets(World& world, const std::vector<WidgetPlace>& places) {
    for (const WidgetPlace& place : places) {
        GameObject* object = find_by_path(world, place.path);
        if (object == nullptr) continue;
        WidgetLayout* layout = object->get_component<WidgetLayout>();
        if (layout == nullptr) layout = &object->add_component<WidgetLayout>();
        layout->anchoring = place.anchoring;
    }
}

// The how-to-play card: a backing in the middle, its title at the top, a
// line for each control and the hint to close it at the bottom.
const std::vector<WidgetPlace>& how_to_play_card_places() {
    static const std::vector<WidgetPlace> places = [] {
        std::vector<WidgetPlace> all;
        const std::string root = "How to play";
        all.push_back({root, anchored_at(centre, centre, {0, 0}, {820, 460})});
        all.push_back({root + "/Title", at(top_centre, {0, 18}, {760, 72})});
        const char* lines[] = {"Move", "Aim", "Fire", "Pause"};
        for (std::size_t i = 0; i < std::size(lines); ++i) {
            const float y = 104.0f + 64.0f * static_cast<float>(i);
            all.push_back({root + "/" + lines[i], at(top_centre, {0, y}, {760, 54})});
        }
        all.push_back({root + "/Close hint", at(bottom_centre, {0, -20}, {760, 48})});
        return all;
    }();
    return places;
}

}  // namespace zw
