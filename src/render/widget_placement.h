#pragma once
// Which widgets a player sees now and where, in reference pixels, in the
// order they are drawn (canvas sort order, then the scene's own order); the
// last one drawn under a point is the one a press reaches. Only widgets
// below a canvas show: the pass walks the canvases' trees, which the widget
// roster knows, and no other object of the scene. Widgets the scene gave no
// layout still get a place (a laid-out group that is no widget shows as the
// panel's backing): a caption fills the widget it belongs to, and other
// widgets stack in a column in the middle of their parent, so a new panel
// can be seen and used before anyone lays it out.
#include <vector>

#include "engine/ui/widget_layout.h"

namespace zw {
class GameObject;
class World;
}  // namespace zw

namespace zw::render {

struct PlacedWidget {
    const GameObject* object = nullptr;
    ScreenRect rect;
    int sort_order = 0;
    // A laid-out panel with no widget of its own: drawn behind its widgets,
    // it keeps presses from reaching what lies below it.
    bool backing = false;
};

// The canvas in reference pixels for a window: the short side keeps its
// reference length and the long side grows or shrinks with the aspect.
ScreenRect canvas_for_window(int width, int height);
float reference_to_window_scale(int width, int height);

bool is_widget(const GameObject& object);
std::vector<PlacedWidget> place_widgets(const World& world, const ScreenRect& canvas);

// The size and gap of the column that widgets without a layout stack in.
inline constexpr Vector2 stacked_widget_size{380.0f, 58.0f};
inline constexpr float stacked_widget_gap = 14.0f;

}  // namespace zw::render
