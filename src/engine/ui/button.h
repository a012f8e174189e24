#pragma once
// A push button. The window and the autopilot press it through click(), so
// both go through the same checks a finger would.
#include "engine/ui/widget.h"
#include "engine/ui/widget_event.h"

namespace zw {

class Button : public Cloneable<Button, Widget> {
public:
    bool interactable = true;
    WidgetEvent<> on_click;

    // Calls the handlers in order; does nothing while the button is not
    // interactable or not active and enabled.
    void click();
};

}  // namespace zw
