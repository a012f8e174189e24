/*
 * Decides visibility by climbing from the widget's own object through its parents; one disabled
 * canvas on the way is enough to hide it.
 */
#include "platform/ui/canvas.h"

#include "platform/scene/game_object.h"

namespace zw {

bool is_shown(const Component& widget) {
    if (!widget.is_active_and_enabled()) return false;
    for (const Transform* t = &widget.transform(); t != nullptr; t = t->parent()) {
        for (const Canvas* canvas : t->game_object().get_components<Canvas>()) {
            if (!canvas->enabled()) return false;
        }
    }
    return true;
}

}  // namespace zw
