/*
 * Keeps the index in range and compares after clamping: with three options and value 2, setting 9
 * calls nobody.
 */
#include "platform/ui/dropdown.h"

#include <algorithm>

namespace zw {

void Dropdown::set_value(int value) {
    const int next = clamped(value);
    if (next == value_) return;
    value_ = next;
    on_value_changed.invoke(value_);
}

void Dropdown::set_value_without_notify(int value) { value_ = clamped(value); }

int Dropdown::clamped(int value) const {
    // An empty list gives 0, which keeps the clamp's bounds in order.
    const int last = std::max(0, static_cast<int>(options.size()) - 1);
    return std::clamp(value, 0, last);
}

}  // namespace zw
