/*
 * Brackets a widget use by object lifetime: the constructor reports the beginning to the world's
 * witness, the destructor the end, and with no witness neither reports anything.
 */
#include "engine/replay/widget_use_note.h"

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace zw {

WidgetUseNote::WidgetUseNote(const Component& widget, WidgetUse::Action action, float number, int option)
    : witness_(widget.world().witness()) {
    if (witness_ != nullptr) witness_->widget_use_begins({widget.game_object().creation_serial(), action, number, option});
}

WidgetUseNote::~WidgetUseNote() {
    if (witness_ != nullptr) witness_->widget_use_ends();
}

}  // namespace zw
