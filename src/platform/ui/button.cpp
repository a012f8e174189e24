/*
 * Runs the click handlers only while the button can be used.
 */
#include "platform/ui/button.h"

namespace zw {

void Button::click() {
    if (!interactable || !is_active_and_enabled()) return;
    on_click.invoke();
}

}  // namespace zw
