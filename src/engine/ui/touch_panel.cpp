/*
 * Turns pointer reports into single enter and leave calls, with one flag remembering the last
 * state.
 */
#include "engine/ui/touch_panel.h"

#include "engine/replay/widget_use_note.h"

namespace zw {

void TouchPanel::pointer_enter() {
    const WidgetUseNote use(*this, WidgetUse::Action::PanelEnter);
    if (pointer_inside_ || !is_active_and_enabled()) return;
    pointer_inside_ = true;
    on_pointer_enter.invoke();
}

void TouchPanel::pointer_leave() {
    const WidgetUseNote use(*this, WidgetUse::Action::PanelLeave);
    // Leaving tests only the flag, which on_disable() also clears, so a panel hidden under the
    // pointer reports no leave.
    if (!pointer_inside_) return;
    pointer_inside_ = false;
    on_pointer_leave.invoke();
}

}  // namespace zw
