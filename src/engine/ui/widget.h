#pragma once
// What every widget (text, image, button, toggle, slider, drop-down, bar,
// touch panel) has in common: it signs in with its world's widget roster
// when its object first becomes active and out when it is destroyed, so the
// front end finds the widgets without asking every object of the scene what
// it carries. A widget class that overrides on_create or on_destroy calls
// these first.
#include "engine/scene/component.h"

namespace zw {

class Widget : public Component {
public:
    void on_create() override;
    void on_destroy() override;
};

}  // namespace zw
