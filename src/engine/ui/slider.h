#pragma once
// A value dragged between a minimum and a maximum. The value always lies in
// the range, also after the range changes; handlers hear about changes only.
#include "engine/ui/widget.h"
#include "engine/ui/widget_event.h"

namespace zw {

class Slider : public Cloneable<Slider, Widget> {
public:
    WidgetEvent<float> on_value_changed;

    float min_value() const { return min_value_; }
    float max_value() const { return max_value_; }
    // The ends may come in either order. A value pushed out of the new range
    // moves to its nearest end and notifies like any other change.
    void set_range(float min_value, float max_value);

    float value() const { return value_; }
    void set_value(float value);
    void set_value_without_notify(float value);

private:
    float clamped(float value) const;

    float min_value_ = 0.0f;
    float max_value_ = 1.0f;
    float value_ = 0.0f;
};

}  // namespace zw
