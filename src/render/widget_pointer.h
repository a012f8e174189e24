#pragma once
// Presses on widgets, as a finger or the mouse makes them, in reference
// pixels. A press goes to the topmost widget under it that can be used: a
// button or toggle acts when the press is let go over it, a slider follows
// the pointer, a drop-down opens its list and a press on the list picks an
// option, a touch panel hears the pointer enter at the press and leave at
// the release or when the pointer slides off it. Each pointer (the mouse,
// each finger) holds on to what it pressed until it is let go.
#include <map>
#include <optional>
#include <vector>

#include "engine/math/vector2.h"
#include "engine/scene/ref.h"
#include "render/widget_placement.h"

namespace zw {
class Button;
class Dropdown;
class Slider;
class Toggle;
class TouchPanel;
}  // namespace zw

namespace zw::render {

using PointerId = long long;

class WidgetPointer {
public:
    // True when a widget, or a panel over the scene, took the press;
    // otherwise the press is the game's (a stick, or fire).
    bool press(const std::vector<PlacedWidget>& placed, PointerId pointer, Vector2 at);
    void move(const std::vector<PlacedWidget>& placed, PointerId pointer, Vector2 at);
    void release(const std::vector<PlacedWidget>& placed, PointerId pointer, Vector2 at);
    bool holds(PointerId pointer) const { return held_.contains(pointer); }

    // The drop-down whose list is open, and where each of its options sits.
    const Dropdown* open_dropdown() const { return open_dropdown_.get(); }
    static std::vector<ScreenRect> option_rects(const ScreenRect& dropdown, std::size_t count);

private:
    struct Held {
        Ref<Button> button;
        Ref<Toggle> toggle;
        Ref<Slider> slider;
        Ref<TouchPanel> panel;
        ScreenRect rect;
    };

    bool pick_option(const std::vector<PlacedWidget>& placed, Vector2 at);
    std::optional<ScreenRect> rect_of(const std::vector<PlacedWidget>& placed, const GameObject& object) const;

    std::map<PointerId, Held> held_;
    Ref<Dropdown> open_dropdown_;
};

// Panels are modal: while a canvas above the scene's lowest one shows (a
// panel, a prompt, a pop-up), a press reaches only the widgets of the
// highest canvas on screen, and a press beside them is taken and does
// nothing. The sort order of that canvas, or nothing while only the
// scene's own layer shows.
std::optional<int> modal_floor(const std::vector<PlacedWidget>& placed);

// The value a slider takes for a pointer at `x` across its rectangle.
float slider_value_at(const Slider& slider, const ScreenRect& rect, float x);

}  // namespace zw::render
