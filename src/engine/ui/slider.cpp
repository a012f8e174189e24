/*
 * Keeps the value inside the range and calls the handlers when it moves.
 */
#include "engine/ui/slider.h"

#include <algorithm>

#include "engine/replay/widget_use_note.h"

namespace zw {

void Slider::set_range(float min_value, float max_value) {
    min_value_ = std::min(min_value, max_value);
    max_value_ = std::max(min_value, max_value);
    // Setting the old value again clamps it to the new ends: 0.8 under a range of 0 to 0.5 becomes
    // 0.5 and notifies.
    set_value(value_);
}

void Slider::set_value(float value) {
    const WidgetUseNote use(*this, WidgetUse::Action::SliderSet, value);
    const float next = clamped(value);
    if (next == value_) return;
    // Stored before the call, so a handler that reads value() sees the new one.
    value_ = next;
    on_value_changed.invoke(value_);
}

void Slider::set_value_without_notify(float value) { value_ = clamped(value); }

float Slider::clamped(float value) const { return std::clamp(value, min_value_, max_value_); }

}  // namespace zw
