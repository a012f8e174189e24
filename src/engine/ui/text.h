#pragma once
// A text widget: what it says and in which colour.
#include <string>

#include "engine/ui/widget.h"
#include "engine/ui/color.h"

namespace zw {

class Text : public Cloneable<Text, Widget> {
public:
    std::string text;
    Color color;
};

}  // namespace zw
