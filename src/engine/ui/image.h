#pragma once
// A picture widget. `fill_amount` is the filled share of a bar or radial
// picture; the component's own enabled flag shows or hides it.
#include <string>

#include "engine/ui/widget.h"
#include "engine/ui/color.h"

namespace zw {

class Image : public Cloneable<Image, Widget> {
public:
    std::string sprite;
    Color color;

    float fill_amount() const { return fill_amount_; }
    void set_fill_amount(float amount);

private:
    float fill_amount_ = 1.0f;
};

}  // namespace zw
