/*
 * Turns the canvases the roster knows into one flat list of rectangles in drawing order.
 * place_widgets starts a Walk at each active canvas with no other canvas above it, and the walk
 * goes depth first, adding a parent before its children. On the way down it hands on the parent's
 * rectangle, the sort order and the column that widgets without a layout fill. A column's widgets
 * are counted before the first gets its slot, since the slots are centred as a whole. A last
 * stable sort puts the canvases in order without disturbing the walk's order inside them.
 */
#include "render/widget_placement.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/widget.h"
#include "engine/ui/widget_roster.h"

namespace zw::render {
namespace {

using Entry = WidgetRoster::Entry;

// What the roster knows of the objects of one world, asked many times a pass.
class Roster {
public:
    explicit Roster(const WidgetRoster& roster) : roster_(roster) {}

    const Entry* entry(const GameObject& object) const { return roster_.entry(object); }
    bool is_widget(const GameObject& object) const {
        const Entry* found = entry(object);
        return found != nullptr && !found->widgets.empty();
    }
    const WidgetLayout* layout(const GameObject& object) const {
        const Entry* found = entry(object);
        return found != nullptr ? found->layout : nullptr;
    }
    const Canvas* canvas(const GameObject& object) const {
        const Entry* found = entry(object);
        return found != nullptr ? found->canvas : nullptr;
    }
    // A switched-off canvas hides everything on its object and below it.
    bool hidden_by_canvas(const GameObject& object) const {
        const Canvas* own = canvas(object);
        return own != nullptr && !own->enabled();
    }
    // The walk skips whatever a switched-off canvas hides, so a widget shows
    // when it is itself active and enabled.
    bool shown_widget(const GameObject& object) const {
        const Entry* found = entry(object);
        if (found == nullptr) return false;
        return std::any_of(found->widgets.begin(), found->widgets.end(),
                           [](const Widget* widget) { return widget->is_active_and_enabled(); });
    }
    // A disabled widget does not turn its object into a backing: is_widget counts widgets in any
    // state, so such an object adds nothing to the list itself.
    bool shows_backing(const GameObject& object) const {
        const WidgetLayout* own = layout(object);
        return own != nullptr && !is_widget(object) && own->is_active_and_enabled();
    }
    // Only the direct parent is asked. A widget right below another widget is its caption and does
    // not stack, but with a plain group between the two it stacks in the upper widget's column.
    bool stacks(const GameObject& object) const {
        if (layout(object) != nullptr || !is_widget(object)) return false;
        const Transform* parent = object.transform().parent();
        return parent == nullptr || !is_widget(parent->game_object());
    }
    bool opens_column(const GameObject& object) const {
        return canvas(object) != nullptr || layout(object) != nullptr || is_widget(object);
    }
    bool stacked_and_shown(const GameObject& object) const {
        return object.active_in_hierarchy() && stacks(object) && shown_widget(object);
    }

private:
    const WidgetRoster& roster_;
};

// The column is centred on the parent as a whole. For two widgets in a parent 1000 wide and 600
// high at the origin, total is 2 * 58 + 14 = 130, so the slots start at y 300 - 65 = 235 and 235 +
// 72 = 307, both at x 500 - 190 = 310. A column taller than its parent sticks out equally above
// and below.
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
    int count = 0;
    // Index of the next free slot, raised as the walk hands slots out, so widgets stack in the
    // scene's order.
    int next = 0;
};

class Walk {
public:
    Walk(const Roster& roster, std::vector<PlacedWidget>& out) : roster_(roster), out_(out) {}

    void visit(const GameObject& object, const ScreenRect& rect, int sort_order, Column& column) {
        if (!object.active_in_hierarchy() || roster_.hidden_by_canvas(object)) return;
        // A nested canvas replaces the inherited order rather than adding to it. The parameter is
        // a copy, so siblings of this object keep the outer order.
        if (const Canvas* canvas = roster_.canvas(object)) sort_order = canvas->sort_order;
        if (roster_.shown_widget(object)) {
            out_.push_back(PlacedWidget{&object, rect, sort_order});
        } else if (roster_.shows_backing(object)) {
            out_.push_back(PlacedWidget{&object, rect, sort_order, true});
        }
        if (roster_.opens_column(object)) {
            // Opened even when the object itself is not shown, so that its children never take
            // slots in the column outside.
            Column own{rect, count_stacked(object.transform())};
            visit_children(object.transform(), rect, sort_order, own);
        } else {
            visit_children(object.transform(), rect, sort_order, column);
        }
    }

private:
    // The stacked widgets a column gets from below `parent`, through groups.
    int count_stacked(const Transform& parent) const {
        int count = 0;
        for (const Transform* child : parent.children()) {
            const GameObject& object = child->game_object();
            if (!object.active_in_hierarchy() || roster_.hidden_by_canvas(object)) continue;
            if (roster_.stacked_and_shown(object)) {
                ++count;
            } else if (!roster_.opens_column(object)) {
                // Only plain groups are searched further; whatever opens a column of its own keeps
                // its stacked widgets to itself.
                count += count_stacked(*child);
            }
        }
        return count;
    }

    void visit_children(const Transform& parent, const ScreenRect& rect, int sort_order, Column& column) {
        for (const Transform* child : parent.children()) {
            const GameObject& object = child->game_object();
            visit(object, rect_of(object, rect, column), sort_order, column);
        }
    }

    // A layout comes first, then a slot in the column. Everything else (captions, groups, widgets
    // not shown) takes the parent's whole rectangle. A stacked widget uses up a slot with each
    // call, so this may be asked only once per child in a pass.
    ScreenRect rect_of(const GameObject& object, const ScreenRect& parent, Column& column) const {
        if (const WidgetLayout* layout = roster_.layout(object)) return layout->place_in(parent);
        if (!roster_.stacked_and_shown(object)) return parent;
        return stacked_slot(column.area, column.next++, column.count);
    }

    const Roster& roster_;
    std::vector<PlacedWidget>& out_;
};

// The search starts at the parent, so an object's own canvas does not count. A switched-off canvas
// above does count, which keeps a nested canvas from showing on its own when the outer one is off.
bool under_a_canvas(const Roster& roster, const GameObject& object) {
    for (const Transform* t = object.transform().parent(); t != nullptr; t = t->parent()) {
        if (roster.canvas(t->game_object()) != nullptr) return true;
    }
    return false;
}

// Where a canvas that is the first of its tree lies: the layouts of the
// groups above it, from the screen down.
ScreenRect rect_of_canvas(const Roster& roster, const GameObject& object, const ScreenRect& screen) {
    std::vector<const GameObject*> chain;
    // The chain begins with the canvas object itself, so its own layout is applied too. It is read
    // backwards because each layout is placed inside the rectangle of the one above it.
    for (const Transform* t = &object.transform(); t != nullptr; t = t->parent()) chain.push_back(&t->game_object());
    ScreenRect rect = screen;
    for (auto at = chain.rbegin(); at != chain.rend(); ++at) {
        if (const WidgetLayout* layout = roster.layout(**at)) rect = layout->place_in(rect);
    }
    return rect;
}

}  // namespace

bool is_widget(const GameObject& object) {
    const WidgetRoster* roster = WidgetRoster::find(object.world());
    return roster != nullptr && Roster(*roster).is_widget(object);
}

float reference_to_window_scale(int width, int height) {
    const float sx = static_cast<float>(width) / reference_canvas_size.x;
    const float sy = static_cast<float>(height) / reference_canvas_size.y;
    // The lower bound keeps canvas_for_window from dividing by zero when a window has no width or
    // height.
    return std::max(std::min(sx, sy), 0.01f);
}

// A window twice the reference width and 1.5 times the reference height has scale 1.5, so the
// canvas is 4/3 of the reference width and exactly the reference height.
ScreenRect canvas_for_window(int width, int height) {
    const float scale = reference_to_window_scale(width, height);
    return ScreenRect{0.0f, 0.0f, static_cast<float>(width) / scale, static_cast<float>(height) / scale};
}

std::vector<PlacedWidget> place_widgets(const World& world, const ScreenRect& canvas) {
    std::vector<PlacedWidget> placed;
    const WidgetRoster* known = WidgetRoster::find(world);
    if (known == nullptr) return placed;
    const Roster roster(*known);
    Walk walk(roster, placed);
    for (const GameObject* object : known->canvas_objects()) {
        // Canvases below another are reached by the walk from the outer one; starting here as well
        // would place their widgets twice.
        if (!object->active_in_hierarchy() || under_a_canvas(roster, *object)) continue;
        Column own{};
        walk.visit(*object, rect_of_canvas(roster, *object, canvas), 0, own);
    }
    // Stability matters: among equal sort orders a child stays after its parent, so it is drawn on
    // top and found first by a press.
    std::stable_sort(placed.begin(), placed.end(),
                     [](const PlacedWidget& a, const PlacedWidget& b) { return a.sort_order < b.sort_order; });
    return placed;
}

}  // namespace zw::render
