/*
 * Matches the visible gun to the animation state. On entry the registered hook wraps the state's
 * integer in a MenuGun, which hides the showcase's guns and then shows the one at that index. An
 * animator whose object has no GunsOnCharacterMenu is left alone.
 */
#include "menu/menu_gun.h"

#include "menu/guns_on_character_menu.h"
#include "engine/animation/animation_events.h"
#include "engine/animation/animator.h"
#include "engine/scene/game_object.h"

namespace zw {
namespace {
constexpr std::size_t showcase_gun_count = 7;
}  // namespace

void MenuGun::OnStateEnter(Animator& animator) const {
    GunsOnCharacterMenu* showcase = animator.game_object().get_component<GunsOnCharacterMenu>();
    if (showcase == nullptr) return;
    for (std::size_t i = 0; i < showcase_gun_count && i < showcase->guns.size(); ++i) {
        if (showcase->guns[i]) showcase->guns[i]->set_active(false);
    }
    // With seven guns, an index of -1 or 7 selects none and all stay hidden.
    if (gun >= 0 && static_cast<std::size_t>(gun) < showcase->guns.size() && showcase->guns[static_cast<std::size_t>(gun)]) {
        showcase->guns[static_cast<std::size_t>(gun)]->set_active(true);
    }
}

void MenuGun::register_hook() {
    AnimationEvents::register_hook(
        "MenuGun", [](Animator& animator, const StateEntry& entry) { MenuGun{entry.argument.int_value}.OnStateEnter(animator); },
        ArgumentKind::Int);
}

}  // namespace zw
