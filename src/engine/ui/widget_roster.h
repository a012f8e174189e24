#pragma once
// The widgets of a world as their canvases know them. Widgets, canvases and
// layouts sign in when their object first becomes active and out when they
// are destroyed; the front end's widget pass then walks the trees below the
// canvases and reads here what each object carries, instead of visiting every
// object of the scene (thousands once a horde is out) and asking each one
// for eight kinds of component.
//
// The game's worlds get their roster with the engine's systems; a bare world
// (a test's) gets one from its first widget, which must then not be made
// inside a system's hook.
#include <unordered_map>
#include <vector>

#include "engine/scene/world_system.h"
#include "engine/ui/picture_words.h"

namespace zw {

class Canvas;
class GameObject;
class Widget;
class WidgetLayout;
class World;

class WidgetRoster final : public WorldSystem {
public:
    struct Entry {
        std::vector<const Widget*> widgets;  // in the order they signed in
        const Canvas* canvas = nullptr;
        const WidgetLayout* layout = nullptr;
    };

    static WidgetRoster& of(World& world);
    // Null for a world that never had a widget, canvas or layout.
    static const WidgetRoster* find(const World& world);

    // What `object` carries; null when none of its components signed in.
    const Entry* entry(const GameObject& object) const;
    // The objects that carry a canvas, in the order they were made.
    std::vector<const GameObject*> canvas_objects() const;

    // The words of the pictures the scene's images may show; the table
    // outlives the world (it is the loaded content's). Null: none.
    void use_pictures(const PictureTable* pictures) { pictures_ = pictures; }
    const PictureWords* picture(std::string_view name) const;

    void sign_in(const Widget& widget);
    void sign_out(const Widget& widget);
    void sign_in(const Canvas& canvas);
    void sign_out(const Canvas& canvas);
    void sign_in(const WidgetLayout& layout);
    void sign_out(const WidgetLayout& layout);

private:
    void forget_if_empty(const GameObject& object);

    std::unordered_map<const GameObject*, Entry> entries_;
    const PictureTable* pictures_ = nullptr;
};

}  // namespace zw
