#include "scenes/widget_layouts.h"

#include "platform/scene/world.h"

namespace zw {
namespace {

constexpr Vector2 top_left{0.0f, 0.0f};
constexpr Vector2 top_centre{0.5f, 0.0f};
constexpr Vector2 top_right{1.0f, 0.0f};
constexpr Vector2 centre{0.5f, 0.5f};
constexpr Vector2 bottom_centre{0.5f, 1.0f};
constexpr Vector2 bottom_right{1.0f, 1.0f};

// At a corner or edge, the widget's own matching point placed there.
Anchoring at(Vector2 anchor, Vector2 offset, Vector2 size) { return anchored_at(anchor, anchor, offset, size); }

GameObject* find_by_path(const World& world, std::string_view path) {
    std::size_t cut = path.find('/');
    GameObject* at = world.find(path.substr(0, cut));
    while (at != nullptr && cut != std::string_view::npos) {
        path.remove_prefix(cut + 1);
        cut = path.find('/');
        Transform* child = at->transform().find_child(path.substr(0, cut));
        at = child != nullptr ? &child->game_object() : nullptr;
    }
    return at;
}

}  // namespace

const std::vector<WidgetPlace>& menu_widget_places() {
    static const std::vector<WidgetPlace> places{
        {"Main menu/Money panel/Money", at(top_right, {-24, 16}, {300, 48})},
        {"Main menu/Start button", at(bottom_centre, {0, -48}, {380, 84})},
    };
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
        {"Player HUD/Experience", at(top_left, {20, 54}, {340, 26})},
        {"Player HUD/Level", at(top_left, {20, 86}, {160, 34})},
        {"Player HUD/Combo popup/Combo multiplier", at(top_centre, {0, 92}, {300, 46})},
        {"Player HUD/Experience popup", anchored_at(centre, centre, {0, -150}, {320, 44})},
        {"Player HUD/Weapon picture", at(bottom_centre, {0, -20}, {220, 64})},
        {"Player HUD/Weapon temperature", at(bottom_right, {-30, -440}, {220, 24})},
        {"Player HUD/Fire panel", at(bottom_right, {-30, -305}, {220, 120})},
        {"Pause controls/Pause button", at(top_right, {-20, 112}, {200, 46})},
    };
    return places;
}

void lay_out_widgets(World& world, const std::vector<WidgetPlace>& places) {
    for (const WidgetPlace& place : places) {
        GameObject* object = find_by_path(world, place.path);
        if (object == nullptr) continue;
        WidgetLayout* layout = object->get_component<WidgetLayout>();
        if (layout == nullptr) layout = &object->add_component<WidgetLayout>();
        layout->anchoring = place.anchoring;
    }
}

}  // namespace zw
