#pragma once
// The root of a group of widgets. Switching the canvas component off hides
// the whole group without switching its objects off, so their state and
// routines carry on; the renderer draws canvases by ascending sort order.
#include "engine/scene/component.h"

namespace zw {

class Canvas : public Cloneable<Canvas> {
public:
    int sort_order = 0;

    // The widget roster knows every canvas, so the front end walks the
    // widgets below them and no other object.
    void on_create() override;
    void on_destroy() override;
};

// Whether a player could see the widget: it is active and enabled and no
// canvas on its object or above it is switched off.
bool is_shown(const Component& widget);

}  // namespace zw
