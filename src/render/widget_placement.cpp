/*
 * Works out where each visible widget goes and in what order it is drawn. place_widgets counts the
 * stacked widgets among the roots, then sends Walk down each tree, handing every object a
 * rectangle from its layout, a column slot or its parent. Canvases set the sort order for all
 * below them, and a final stable sort arranges the result by it. Counting and walking must agree
 * on what is stacked, or columns end up off centre.
 */
#include "render/widget_placement.h"

#include <algorithm>

#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/image.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/touch_panel.h"

namespace zw::render {
namespace {

template <class... Widgets>
bool any_shown(const GameObject& object) {
    bool shown = false;
    ((shown = shown || [&object] {
          // An object may hold several components of one type, and one shown among them is enough.
          // Once a type has matched, the later ones are not searched.
          for (const Widgets* widget : object.get_components<Widgets>()) {
              if (is_shown(*widget)) return true;
          }
          return false;
      }()),
     ...);
    return shown;
}

bool shown_widget(const GameObject& object) {
    return any_shown<Text, Image, Button, Toggle, Slider, Dropdown, ProgressBar, TouchPanel>(object);
}

// A layout on an object without any widget component marks a plain panel, which gets a background.
bool shows_backing(const GameObject& object) {
    const WidgetLayout* layout = object.get_component<WidgetLayout>();
    return layout != nullptr && !is_widget(object) && is_shown(*layout);
}

// A widget directly under another widget does not stack; it takes over its parent's rectangle, as
// a caption does on its button.
bool stacks(const GameObject& object) {
    if (object.get_component<WidgetLayout>() != nullptr || !is_widget(object)) return false;
    const Transform* parent = object.transform().parent();
    return parent == nullptr || !is_widget(parent->game_object());
}

// Centres the whole column in the parent. If slots were 40 high with gaps of 10, three would take
// 140, and slot 1 would start 20 above the centre.
ScreenRect stacked_slot(const ScreenRect& parent, int index, int count) {
    const float total = static_cast<float>(count) * stacked_widget_size.y +
                        static_cast<float>(count - 1) * stacked_widget_gap;
    const Vector2 centre = parent.center();
    const float top = centre.y - total / 2.0f + static_cast<float>(index) * (stacked_widget_size.y + stacked_widget_gap);
    return ScreenRect{centre.x - stacked_widget_size.x / 2.0f, top, stacked_widget_size.x, stacked_widget_size.y};
}

// Widgets without a layout stack in one column per frame: the nearest
// canvas, laid-out widget or widget above them (groups in between pass
// their frame's column on), so that the pieces of one panel line up rather
// than pile onto each other.
struct Column {
    ScreenRect area;
    // Has to be complete before the first slot is given out, since centring depends on it.
    int count = 0;
    // Index of the next free slot, moved on by rect_of or, for roots, by place_widgets.
    int next = 0;
};

// Hidden widgets count too, so their children never join the column outside.
bool opens_column(const GameObject& object) {
    return object.get_component<Canvas>() != nullptr || object.get_component<WidgetLayout>() != nullptr ||
           is_widget(object);
}

bool stacked_and_shown(const GameObject& object) {
    return object.active_in_hierarchy() && stacks(object) && shown_widget(object);
}

// The stacked widgets a column gets from below `parent`, through groups.
int count_stacked(const Transform& parent) {
    int count = 0;
    for (const Transform* child : parent.children()) {
        const GameObject& object = child->game_object();
        if (!object.active_in_hierarchy()) continue;
        if (stacked_and_shown(object)) {
            // Not searched any deeper: this widget opens a column of its own for what lies below
            // it.
            ++count;
        } else if (!opens_column(object)) {
            count += count_stacked(*child);
        }
    }
    return count;
}

// Goes down depth first, adding a parent before its children so that children are drawn over it.
// The output vector is only referenced and must outlive the walk.
class Walk {
public:
    explicit Walk(std::vector<PlacedWidget>& out) : out_(out) {}

    void visit(const GameObject& object, const ScreenRect& rect, int sort_order, Column& column) {
        if (!object.active_in_hierarchy()) return;
        // Passed by value, so the new order reaches this object and its descendants but not its
        // siblings.
        if (const Canvas* canvas = object.get_component<Canvas>()) sort_order = canvas->sort_order;
        if (shown_widget(object)) {
            out_.push_back(PlacedWidget{&object, rect, sort_order});
        } else if (shows_backing(object)) {
            out_.push_back(PlacedWidget{&object, rect, sort_order, true});
        }
        if (opens_column(object)) {
            Column own{rect, count_stacked(object.transform())};
            visit_children(object.transform(), rect, sort_order, own);
        } else {
            // A plain group hands on the same column by reference, so slots keep counting across
            // group borders.
            visit_children(object.transform(), rect, sort_order, column);
        }
    }

private:
    void visit_children(const Transform& parent, const ScreenRect& rect, int sort_order, Column& column) {
        for (const Transform* child : parent.children()) {
            const GameObject& object = child->game_object();
            visit(object, rect_of(object, rect, column), sort_order, column);
        }
    }

    static ScreenRect rect_of(const GameObject& object, const ScreenRect& parent, Column& column) {
        if (const WidgetLayout* layout = object.get_component<WidgetLayout>()) return layout->place_in(parent);
        // Inactive or hidden widgets must not use up a slot, as count_stacked left them out.
        if (!stacked_and_shown(object)) return parent;
        return stacked_slot(column.area, column.next++, column.count);
    }

    std::vector<PlacedWidget>& out_;
};

}  // namespace

// Goes by the components present, whether or not they are shown.
bool is_widget(const GameObject& object) {
    return object.get_component<Text>() || object.get_component<Image>() || object.get_component<Button>() ||
           object.get_component<Toggle>() || object.get_component<Slider>() || object.get_component<Dropdown>() ||
           object.get_component<ProgressBar>() || object.get_component<TouchPanel>();
}

float reference_to_window_scale(int width, int height) {
    const float sx = static_cast<float>(width) / reference_canvas_size.x;
    const float sy = static_cast<float>(height) / reference_canvas_size.y;
    // The smaller ratio lets the whole reference canvas fit: ratios of 1.5 and 1 give 1. The lower
    // limit keeps a window of zero size from causing a division by zero in canvas_for_window.
    return std::max(std::min(sx, sy), 0.01f);
}

ScreenRect canvas_for_window(int width, int height) {
    const float scale = reference_to_window_scale(width, height);
    // The window's size in reference pixels; the axis with the larger ratio comes out longer than
    // the reference canvas.
    return ScreenRect{0.0f, 0.0f, static_cast<float>(width) / scale, static_cast<float>(height) / scale};
}

std::vector<PlacedWidget> place_widgets(const World& world, const ScreenRect& canvas) {
    std::vector<PlacedWidget> placed;
    Walk walk(placed);
    // The roots share the canvas's own column, as children of one group.
    std::vector<const GameObject*> roots;
    Column screen{canvas};
    // Counts only. The walk has to wait for the second loop, because the first slot already
    // depends on the full count.
    for (const GameObject* object : world.objects()) {
        if (object->transform().parent() != nullptr) continue;
        roots.push_back(object);
        if (!object->active_in_hierarchy()) continue;
        if (stacked_and_shown(*object)) {
            ++screen.count;
        } else if (!opens_column(*object)) {
            screen.count += count_stacked(object->transform());
        }
    }
    for (const GameObject* root : roots) {
        ScreenRect rect = canvas;
        if (const WidgetLayout* layout = root->get_component<WidgetLayout>()) {
            rect = layout->place_in(canvas);
        } else if (stacked_and_shown(*root)) {
            // Done here because visit expects a finished rectangle, and rect_of is only reached
            // for children.
            rect = stacked_slot(canvas, screen.next++, screen.count);
        }
        walk.visit(*root, rect, 0, screen);
    }
    // Must be stable: widgets of equal order keep their tree order, which puts captions over their
    // buttons.
    std::stable_sort(placed.begin(), placed.end(),
                     [](const PlacedWidget& a, const PlacedWidget& b) { return a.sort_order < b.sort_order; });
    return placed;
}

}  // namespace zw::render
