#pragma once
// The state hook that shows and hides a panel's content from its animation:
// "ShowPanel" with 1 switches every child of the animator's object on, with
// 0 off. A panel's buttons are children, so a hidden panel cannot be tapped.
namespace zw {

void register_panel_hooks();

}  // namespace zw
