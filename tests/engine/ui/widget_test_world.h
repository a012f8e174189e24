#pragma once
// A world with one widget on a live object, for the widget tests.
#include <gtest/gtest.h>

#include "engine/scene/world.h"

namespace zw {

template <class W>
class WidgetTest : public ::testing::Test {
protected:
    World world;
    GameObject& object = world.create_object("widget");
    W& widget = object.add_component<W>();
};

// The ways a widget can be out of a player's reach.
enum class Unreachable { NotInteractable, ComponentOff, ObjectOff, ParentOff };

template <class W>
void make_unreachable(W& widget, Unreachable how) {
    switch (how) {
        case Unreachable::NotInteractable: widget.interactable = false; break;
        case Unreachable::ComponentOff: widget.set_enabled(false); break;
        case Unreachable::ObjectOff: widget.game_object().set_active(false); break;
        case Unreachable::ParentOff: {
            GameObject& parent = widget.world().create_object("parent");
            widget.transform().set_parent(&parent.transform());
            parent.set_active(false);
            break;
        }
    }
}

}  // namespace zw
