#pragma once
// Draws every widget a player sees from its own state and the words the
// text table put on it (never an object's name): texts, pictures, bars,
// toggles, drop-downs, sliders, buttons and touch panels, in the placed
// order.
#include <string>
#include <vector>

#include "render/overlay_canvas.h"
#include "render/picture/picture_book.h"
#include "render/widget_placement.h"
#include "render/widget_pointer.h"

namespace zw {
class GameObject;
}

namespace zw::render {

// Panels above the lowest canvas shown (the HUD, the main menu) dim `area`
// below them. Pictures come from `pictures`; one it lacks (or all, without
// it) shows its icon.
void paint_widgets(const std::vector<PlacedWidget>& placed, const WidgetPointer& pointer, const ScreenRect& area,
                   OverlayCanvas& canvas, const PictureBook* pictures = nullptr);

// The words a widget shows: its label, or its value with the game's text
// in place of "{}" and a bar's figures in place of "{current}" and
// "{maximum}"; empty for a widget with no words on it, and for a text the
// game has not set yet.
std::string shown_words(const GameObject& object);

}  // namespace zw::render
