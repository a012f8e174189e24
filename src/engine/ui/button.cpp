/*
 * Runs a button's handlers for a press that passes its checks.
 */
#include "engine/ui/button.h"

#include "engine/replay/widget_use_note.h"

namespace zw {

void Button::click() {
    // Made before the checks, so a refused press gets a note too.
    const WidgetUseNote use(*this, WidgetUse::Action::ButtonClick);
    if (!interactable || !is_active_and_enabled()) return;
    on_click.invoke();
}

}  // namespace zw
