/*
 * Passes the menu canvas's close request and animation end to the shop script's animator, doing
 * nothing while either link is empty.
 */
#include "menu/canvas_gl_menu.h"

#include "menu/shop_script.h"
#include "engine/animation/animator.h"
#include "engine/scene/clone_map.h"

namespace zw {

void CanvasGLMenu::StartAnimCloseMenu() {
    if (ss && ss->Menu_Anim) ss->Menu_Anim->set_trigger("Close");
}

void CanvasGLMenu::MenuAnimEnd() {
    if (ss && ss->Menu_Anim) ss->Menu_Anim->set_enabled(false);
}

void CanvasGLMenu::remap_clone_links(const CloneMap& map) { map(ss); }

}  // namespace zw
