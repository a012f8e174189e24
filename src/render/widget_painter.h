#pragma once
// Draws every widget a player sees from its own state: texts, images (a
// picture we have no art for is its colour with its name), bars, toggles,
// drop-downs, sliders, buttons and touch panels, in the placed order.
#include <vector>

#include "render/overlay_canvas.h"
#include "render/widget_placement.h"
#include "render/widget_pointer.h"

namespace zw::render {

// Panels above the lowest canvas shown (the HUD, the main menu) dim `area` below them.
void paint_widgets(const std::vector<PlacedWidget>& placed, const WidgetPointer& pointer, const ScreenRect& area,
                   OverlayCanvas& canvas);

// A colour of its own for each name, from a small palette, so that bars and
// pictures without one are told apart and keep their colour between runs.
Color colour_for_name(std::string_view name);

}  // namespace zw::render
