#pragma once
// The scene builders' one way to put a widget on its own child object.
#include "engine/scene/world.h"

namespace zw {

template <class Widget>
Widget& add_widget(World& world, const char* name, Transform& parent) {
    return world.create_object(name, &parent).add_component<Widget>();
}

}  // namespace zw
