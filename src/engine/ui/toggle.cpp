/*
 * Flips the switch on an accepted press and calls the handlers on a change.
 */
#include "engine/ui/toggle.h"

#include "engine/replay/widget_use_note.h"

namespace zw {

// Does not look at interactable, which only click() checks, so code can set a switch the player
// cannot press.
void Toggle::set_is_on(bool on) {
    if (on == is_on_) return;
    is_on_ = on;
    on_value_changed.invoke(is_on_);
}

void Toggle::click() {
    const WidgetUseNote use(*this, WidgetUse::Action::ToggleClick);
    if (!interactable || !is_active_and_enabled()) return;
    set_is_on(!is_on_);
}

}  // namespace zw
