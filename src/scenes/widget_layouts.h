#pragma once
// Where the widgets of both scenes sit, laid out for a phone held in
// landscape (reference canvas 1280x720): the scene builders make the
// widgets, and this puts a layout on each one it knows by its path of
// object names. A widget it does not know keeps no layout, and the window
// stacks it in the middle of its parent, so a new one still shows.
#include <string>
#include <vector>

#include "engine/ui/widget_layout.h"

namespace zw {

class World;

struct WidgetPlace {
    std::string path;  // object names from the root, joined by '/'
    Anchoring anchoring;
};

const std::vector<WidgetPlace>& menu_widget_places();
const std::vector<WidgetPlace>& game_widget_places();
const std::vector<WidgetPlace>& round_panel_places();
const std::vector<WidgetPlace>& how_to_play_card_places();

// Adds a layout to every object of the world found at one of the paths;
// paths that name nothing are skipped.
void lay_out_widgets(World& world, const std::vector<WidgetPlace>& places);

}  // namespace zw
