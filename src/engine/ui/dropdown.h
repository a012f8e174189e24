#pragma once
// A choice among named options. The value is an index into `options`, kept
// inside the list (fill the options before setting the value); handlers hear
// about changes only.
#include <string>
#include <vector>

#include "engine/ui/widget.h"
#include "engine/ui/widget_event.h"

namespace zw {

class Dropdown : public Cloneable<Dropdown, Widget> {
public:
    std::vector<std::string> options;
    WidgetEvent<int> on_value_changed;

    int value() const { return value_; }
    void set_value(int value);
    void set_value_without_notify(int value);

private:
    int clamped(int value) const;

    int value_ = 0;
};

}  // namespace zw
