/*
 * Signs each widget into its world's roster on creation and out on destruction.
 */
#include "platform/ui/widget.h"

#include "platform/ui/widget_roster.h"

namespace zw {

void Widget::on_create() { WidgetRoster::of(world()).sign_in(*this); }

void Widget::on_destroy() { WidgetRoster::of(world()).sign_out(*this); }

}  // namespace zw
