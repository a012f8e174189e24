/*
 * Signs each widget in and out of its world's roster, which is created if absent.
 */
#include "engine/ui/widget.h"

#include "engine/ui/widget_roster.h"

namespace zw {

void Widget::on_create() { WidgetRoster::of(world()).sign_in(*this); }

void Widget::on_destroy() { WidgetRoster::of(world()).sign_out(*this); }

}  // namespace zw
