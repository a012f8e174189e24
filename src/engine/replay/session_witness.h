#pragma once
// What a session recorder (or replayer) hears of a world: where each frame
// begins and ends, the input it sampled, and what came from outside the
// game's own code between frames: a widget a person (or the autopilot)
// used, the window's focus. The world, the input system and the widgets
// tell the witness set on the world; nobody listens by default.
#include <cstdint>

#include "engine/input/input_provider.h"

namespace zw {

// One use of a widget, named by its object's creation serial, which a
// replay of the same session gives the same object.
struct WidgetUse {
    enum class Action : std::uint8_t { ButtonClick, ToggleClick, SliderSet, DropdownSet, PanelEnter, PanelLeave };
    static constexpr int action_count = 6;

    std::uint64_t object = 0;
    Action action = Action::ButtonClick;
    float number = 0.0f;  // a slider's value
    int option = 0;       // a drop-down's option

    bool operator==(const WidgetUse&) const = default;
};

class SessionWitness {
public:
    virtual ~SessionWitness() = default;

    // First thing in a frame, before a pending scene load.
    virtual void frame_begins(float /*real_seconds*/) {}
    // Around the input system's sampling (the autopilot presses buttons there).
    virtual void sampling_begins() {}
    virtual void input_sampled(const InputFrame& /*frame*/) {}
    virtual void frame_ends() {}
    // A widget's user-facing method begins and ends; uses nested inside a
    // use (a handler that moves a slider) are its consequences.
    virtual void widget_use_begins(const WidgetUse& /*use*/) {}
    virtual void widget_use_ends() {}
    virtual void focus_changes(bool /*focused*/) {}
};

}  // namespace zw
