#pragma once
// The words a widget shows, put on it from the text table by the scene
// builders: the front end draws these and never an object's name.
//   label  what it says: a button's or toggle's words, a panel's title;
//   value  how a text the game sets reads, "{}" standing for the game's
//          text ("Wave {}"), or a bar's figures ("{current} / {maximum}");
//   hint   a line under the label, where one helps;
//   icon   drawn before the words.
#include <string>

#include "engine/scene/component.h"
#include "engine/ui/icon.h"

namespace zw {

class WidgetWords : public Cloneable<WidgetWords> {
public:
    std::string label;
    std::string value;
    std::string hint;
    Icon icon = Icon::None;
};

}  // namespace zw
