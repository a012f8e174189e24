#pragma once
// An on/off switch. Its handlers hear about changes only: setting the value
// it already has calls nobody, which is what lets a scene set a toggle from
// saved state at start without re-running the handler needlessly.
#include "engine/ui/widget.h"
#include "engine/ui/widget_event.h"

namespace zw {

class Toggle : public Cloneable<Toggle, Widget> {
public:
    bool interactable = true;
    WidgetEvent<bool> on_value_changed;

    bool is_on() const { return is_on_; }
    void set_is_on(bool on);
    void set_without_notify(bool on) { is_on_ = on; }

    // A press from the window or the autopilot: flips the switch, but only
    // when a player could reach it.
    void click();

private:
    bool is_on_ = false;
};

}  // namespace zw
