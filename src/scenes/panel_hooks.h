#pragma once
// State hooks that show and hide widgets from their animation: "ShowPanel"
// with 1 switches every child of the animator's object on, with 0 off (a
// panel's buttons are children, so a hidden panel cannot be tapped);
// "HideObject" switches the animator's own object off, as a popup does
// once it has been seen; "ShowCanvas" with 1 or 0 switches the Canvas of the
// animator's object on or off; "ShowChild" and "HideChild" switch the child
// of that name on or off.
namespace zw {

void register_panel_hooks();

}  // namespace zw
