/*
 * Clamps a chosen index to the options and calls the handlers if it moved.
 */
#include "engine/ui/dropdown.h"

#include <algorithm>

#include "engine/replay/widget_use_note.h"

namespace zw {

void Dropdown::set_value(int value) {
    const WidgetUseNote use(*this, WidgetUse::Action::DropdownSet, 0.0f, value);
    const int next = clamped(value);
    if (next == value_) return;
    value_ = next;
    on_value_changed.invoke(value_);
}

void Dropdown::set_value_without_notify(int value) { value_ = clamped(value); }

int Dropdown::clamped(int value) const {
    // An empty list gives 0 rather than -1, which keeps the clamp's bounds in order; with three
    // options, 7 becomes 2.
    const int last = std::max(0, static_cast<int>(options.size()) - 1);
    return std::clamp(value, 0, last);
}

}  // namespace zw
