/*
 * Leads each pointer's press to one widget and remembers it until the release. press lets an open
 * drop-down list answer first, then searches the placed widgets from the last drawn to the first
 * and stores what it finds in held_. move and release act only on that stored entry, and release
 * removes it. Widgets are kept as Refs and tested for null at each use. move works with the
 * rectangle saved at the press, while release looks the widget up again in the current list.
 */
#include "render/widget_pointer.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/touch_panel.h"

namespace zw::render {
namespace {

template <class Widget>
Widget* usable(const GameObject& object) {
    Widget* widget = object.get_component<Widget>();
    return widget != nullptr && is_shown(*widget) ? widget : nullptr;
}

}  // namespace

// A pointer at x 150 over a rectangle from 100 to 300 gives a share of 0.25, so a slider from 0 to
// 10 takes 2.5. Beyond the ends the value stays at the limit, and a rectangle without width gives
// the minimum.
float slider_value_at(const Slider& slider, const ScreenRect& rect, float x) {
    const float share = rect.width > 0.0f ? std::clamp((x - rect.x) / rect.width, 0.0f, 1.0f) : 0.0f;
    return slider.min_value() + (slider.max_value() - slider.min_value()) * share;
}

std::vector<ScreenRect> WidgetPointer::option_rects(const ScreenRect& dropdown, std::size_t count) {
    std::vector<ScreenRect> rects;
    for (std::size_t i = 0; i < count; ++i) {
        // Option i lies i + 1 heights down: below a drop-down at y 100 and 40 high, the first two
        // options start at 140 and 180.
        rects.push_back(ScreenRect{dropdown.x, dropdown.y + dropdown.height * static_cast<float>(i + 1), dropdown.width,
                                   dropdown.height});
    }
    return rects;
}

std::optional<ScreenRect> WidgetPointer::rect_of(const std::vector<PlacedWidget>& placed,
                                                 const GameObject& object) const {
    for (const PlacedWidget& widget : placed) {
        if (widget.object == &object) return widget.rect;
    }
    return std::nullopt;
}

// An open list lies over everything, and any press closes it.
bool WidgetPointer::pick_option(const std::vector<PlacedWidget>& placed, Vector2 at) {
    Dropdown* dropdown = open_dropdown_.get();
    // Cleared before any return, so the list is closed whichever way this ends. A false result
    // lets press treat the same press as an ordinary one.
    open_dropdown_ = Ref<Dropdown>();
    if (dropdown == nullptr || !is_shown(*dropdown)) return false;
    const std::optional<ScreenRect> rect = rect_of(placed, dropdown->game_object());
    if (!rect) return false;
    const std::vector<ScreenRect> options = option_rects(*rect, dropdown->options.size());
    for (std::size_t i = 0; i < options.size(); ++i) {
        if (options[i].contains(at)) dropdown->set_value(static_cast<int>(i));
    }
    // Also true for a press beside the options, so one on the drop-down itself only closes the
    // list and does not open it again.
    return true;
}

std::optional<int> modal_floor(const std::vector<PlacedWidget>& placed) {
    if (placed.empty()) return std::nullopt;
    const auto [lowest, highest] = std::minmax_element(
        placed.begin(), placed.end(), [](const PlacedWidget& a, const PlacedWidget& b) { return a.sort_order < b.sort_order; });
    // Only the difference counts: orders 0, 0 and 10 give a floor of 10, while 10 and 10 give
    // none.
    if (lowest->sort_order == highest->sort_order) return std::nullopt;
    return highest->sort_order;
}

bool WidgetPointer::press(const std::vector<PlacedWidget>& placed, PointerId pointer, Vector2 at) {
    if (open_dropdown_ && pick_option(placed, at)) return true;
    const std::optional<int> floor = modal_floor(placed);
    for (auto it = placed.rbegin(); it != placed.rend(); ++it) {
        // Under a panel nothing is reached, and the press is the panel's.
        if (floor && it->sort_order < *floor) return true;
        if (!it->rect.contains(at)) continue;
        if (it->backing) return true;
        const GameObject& object = *it->object;
        Held held;
        held.rect = it->rect;
        if (Button* button = usable<Button>(object); button != nullptr && button->interactable) {
            held.button = *button;
        } else if (Toggle* toggle = usable<Toggle>(object); toggle != nullptr && toggle->interactable) {
            held.toggle = *toggle;
        } else if (Slider* slider = usable<Slider>(object)) {
            held.slider = *slider;
            slider->set_value(slider_value_at(*slider, it->rect, at.x));
        } else if (Dropdown* dropdown = usable<Dropdown>(object)) {
            // Nothing is stored in held_, so the release of this press does nothing and the list
            // stays open.
            open_dropdown_ = *dropdown;
            return true;
        } else if (TouchPanel* panel = usable<TouchPanel>(object)) {
            held.panel = *panel;
            panel->pointer_enter();
        } else {
            // Plain texts, pictures and buttons that cannot be used let the press through to what
            // lies beneath.
            continue;
        }
        held_[pointer] = held;
        return true;
    }
    return floor.has_value();
}

void WidgetPointer::move(const std::vector<PlacedWidget>&, PointerId pointer, Vector2 at) {
    const auto found = held_.find(pointer);
    if (found == held_.end()) return;
    Held& held = found->second;
    // The saved rectangle lets a slider follow the pointer even outside it, clamped to its ends.
    if (Slider* slider = held.slider.get()) slider->set_value(slider_value_at(*slider, held.rect, at.x));
    if (TouchPanel* panel = held.panel.get()) {
        if (held.rect.contains(at)) {
            panel->pointer_enter();
        } else {
            panel->pointer_leave();
        }
    }
}

void WidgetPointer::release(const std::vector<PlacedWidget>& placed, PointerId pointer, Vector2 at) {
    const auto found = held_.find(pointer);
    if (found == held_.end()) return;
    const Held held = found->second;
    // Erased before the clicks below, so holds() is already false for anything they set off; the
    // copy keeps the entry usable.
    held_.erase(found);
    // The widget may have moved since the press (a panel sliding in).
    auto still_under = [&](const Component& widget) {
        const std::optional<ScreenRect> rect = rect_of(placed, widget.game_object());
        return rect && rect->contains(at);
    };
    // A button that has left the placed list has no rectangle, and so is not clicked.
    if (Button* button = held.button.get(); button != nullptr && still_under(*button)) button->click();
    if (Toggle* toggle = held.toggle.get(); toggle != nullptr && still_under(*toggle)) toggle->click();
    if (TouchPanel* panel = held.panel.get()) panel->pointer_leave();
}

}  // namespace zw::render
