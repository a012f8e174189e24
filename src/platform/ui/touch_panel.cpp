/*
 * Turns pointer reports into edges, updating the flag before the handlers run so that they see the
 * new state.
 */
#include "platform/ui/touch_panel.h"

namespace zw {

void TouchPanel::pointer_enter() {
    if (pointer_inside_ || !is_active_and_enabled()) return;
    pointer_inside_ = true;
    on_pointer_enter.invoke();
}

void TouchPanel::pointer_leave() {
    if (!pointer_inside_) return;
    pointer_inside_ = false;
    on_pointer_leave.invoke();
}

}  // namespace zw
