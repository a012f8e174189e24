#pragma once
// A bar set by a current value and a maximum. The filled share is kept in
// [0, 1]; a maximum of 0 or less shows an empty bar rather than dividing by it.
#include "engine/ui/color.h"
#include "engine/ui/widget.h"

namespace zw {

class ProgressBar : public Cloneable<ProgressBar, Widget> {
public:
    float current = 0.0f;
    float maximum = 1.0f;
    // The filled share's colour; while its alpha is 0 the painter picks one.
    Color fill_color{0.0f, 0.0f, 0.0f, 0.0f};

    float fraction() const;
};

}  // namespace zw
