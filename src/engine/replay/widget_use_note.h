#pragma once
// Told by a widget's user-facing method (a click, a drag, a touch) for as
// long as it runs, so that the world's session witness hears of the use.
#include "engine/replay/session_witness.h"

namespace zw {

class Component;

class WidgetUseNote {
public:
    WidgetUseNote(const Component& widget, WidgetUse::Action action, float number = 0.0f, int option = 0);
    ~WidgetUseNote();
    WidgetUseNote(const WidgetUseNote&) = delete;
    WidgetUseNote& operator=(const WidgetUseNote&) = delete;

private:
    SessionWitness* witness_;
};

}  // namespace zw
