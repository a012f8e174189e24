/*
 * Builds the how-to-play card as a canvas with six text children, then switches off the root, so
 * showing the card takes one switch on that object.
 */
#include "scenes/how_to_play_card.h"

#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "scenes/scene_widgets.h"

namespace zw {
namespace {

// Above every panel of either scene.
constexpr int card_sort_order = 100;

}  // namespace

void build_how_to_play_card(World& world) {
    GameObject& root = world.create_object(how_to_play_card_name);
    root.add_component<Canvas>().sort_order = card_sort_order;
    for (const char* line : {"Title", "Move", "Aim", "Fire", "Pause", "Close hint"}) {
        add_widget<Text>(world, line, root.transform());
    }
    root.set_active(false);
}

}  // namespace zw
