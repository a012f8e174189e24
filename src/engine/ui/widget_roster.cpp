/*
 * Maps each object to the widgets, canvas and layout it carries, so a reader looks the object up
 * instead of asking it for components. Components enter through sign_in() and leave through
 * sign_out(), and an entry is erased once it holds nothing. Keys and contents are plain pointers
 * that the roster does not own, so a component must sign out before it is gone.
 */
#include "engine/ui/widget_roster.h"

#include <algorithm>

#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/widget.h"
#include "engine/ui/widget_layout.h"

namespace zw {

// Adds a roster to a world that has none, whereas find() only looks and so works on a const world.
WidgetRoster& WidgetRoster::of(World& world) {
    if (WidgetRoster* roster = world.system<WidgetRoster>()) return *roster;
    return world.add_system<WidgetRoster>();
}

const WidgetRoster* WidgetRoster::find(const World& world) { return world.system<WidgetRoster>(); }

// The pointer leads into the map: it survives other objects signing in, but not the erasure of
// this entry.
const WidgetRoster::Entry* WidgetRoster::entry(const GameObject& object) const {
    const auto found = entries_.find(&object);
    return found != entries_.end() ? &found->second : nullptr;
}

std::vector<const GameObject*> WidgetRoster::canvas_objects() const {
    std::vector<const GameObject*> objects;
    for (const auto& [object, entry] : entries_) {
        if (entry.canvas != nullptr) objects.push_back(object);
    }
    // An unordered map has no dependable order, so the creation serial supplies one that does not
    // vary with addresses.
    std::sort(objects.begin(), objects.end(), [](const GameObject* a, const GameObject* b) {
        return a->creation_serial() < b->creation_serial();
    });
    return objects;
}

const PictureWords* WidgetRoster::picture(std::string_view name) const {
    if (pictures_ == nullptr) return nullptr;
    const auto found = pictures_->find(name);
    return found != pictures_->end() ? &found->second : nullptr;
}

// The lookup creates the object's entry when this is its first component to sign in.
void WidgetRoster::sign_in(const Widget& widget) { entries_[&widget.game_object()].widgets.push_back(&widget); }

void WidgetRoster::sign_out(const Widget& widget) {
    const auto found = entries_.find(&widget.game_object());
    if (found == entries_.end()) return;
    std::erase(found->second.widgets, &widget);
    // Comes last because it may erase the entry that found points to.
    forget_if_empty(widget.game_object());
}

// One canvas per object is the one that counts; a second one on the same
// object would hide and show the same widgets.
void WidgetRoster::sign_in(const Canvas& canvas) {
    Entry& entry = entries_[&canvas.game_object()];
    if (entry.canvas == nullptr) entry.canvas = &canvas;
}

void WidgetRoster::sign_out(const Canvas& canvas) {
    const auto found = entries_.find(&canvas.game_object());
    // A second canvas on the object was not recorded, so its leaving must not clear the one that
    // was.
    if (found == entries_.end() || found->second.canvas != &canvas) return;
    found->second.canvas = nullptr;
    forget_if_empty(canvas.game_object());
}

void WidgetRoster::sign_in(const WidgetLayout& layout) {
    Entry& entry = entries_[&layout.game_object()];
    // As with canvases, the first layout to sign in is kept and a later one on the same object is
    // ignored.
    if (entry.layout == nullptr) entry.layout = &layout;
}

void WidgetRoster::sign_out(const WidgetLayout& layout) {
    const auto found = entries_.find(&layout.game_object());
    if (found == entries_.end() || found->second.layout != &layout) return;
    found->second.layout = nullptr;
    forget_if_empty(layout.game_object());
}

// Called after each removal. Entries are keyed by address, so one left behind could be taken for
// that of a new object made at the same place.
void WidgetRoster::forget_if_empty(const GameObject& object) {
    const auto found = entries_.find(&object);
    if (found == entries_.end()) return;
    const Entry& entry = found->second;
    if (entry.widgets.empty() && entry.canvas == nullptr && entry.layout == nullptr) entries_.erase(found);
}

}  // namespace zw
