/*
 * Signs canvases in and out of the roster and decides visibility by climbing from a widget to the
 * root.
 */
#include "engine/ui/canvas.h"

#include "engine/scene/game_object.h"
#include "engine/ui/widget_roster.h"

namespace zw {

void Canvas::on_create() { WidgetRoster::of(world()).sign_in(*this); }

void Canvas::on_destroy() { WidgetRoster::of(world()).sign_out(*this); }

bool is_shown(const Component& widget) {
    if (!widget.is_active_and_enabled()) return false;
    // Nested canvases must all be on: an enabled inner one does not make up for a disabled outer
    // one.
    for (const Transform* t = &widget.transform(); t != nullptr; t = t->parent()) {
        for (const Canvas* canvas : t->game_object().get_components<Canvas>()) {
            if (!canvas->enabled()) return false;
        }
    }
    return true;
}

}  // namespace zw
