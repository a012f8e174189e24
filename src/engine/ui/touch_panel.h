#pragma once
// A screen area that reports a pointer (finger or mouse) coming onto it and
// leaving it; the fire panel is one. Enter and leave are edges: a second
// enter while inside, or a leave while outside, calls nobody.
#include "engine/ui/widget.h"
#include "engine/ui/widget_event.h"

namespace zw {

class TouchPanel : public Cloneable<TouchPanel, Widget> {
public:
    WidgetEvent<> on_pointer_enter;
    WidgetEvent<> on_pointer_leave;

    bool is_pointer_inside() const { return pointer_inside_; }
    // Called by the window and the autopilot. A panel that is not active and
    // enabled cannot be touched.
    void pointer_enter();
    void pointer_leave();

    // A hidden panel forgets the pointer without calling anyone, so the next
    // touch after it is shown again is a fresh enter.
    void on_disable() override { pointer_inside_ = false; }

private:
    bool pointer_inside_ = false;
};

}  // namespace zw
