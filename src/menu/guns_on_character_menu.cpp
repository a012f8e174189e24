/*
 * Starts one endless routine at creation that draws a number at a fixed interval and hands it to
 * the character's animator, if one is linked.
 */
#include "menu/guns_on_character_menu.h"

#include "engine/animation/animator.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/world.h"

namespace zw {
namespace {
constexpr double seconds_between_changes = 5.0;
}  // namespace

void GunsOnCharacterMenu::on_create() { start_routine(change()); }

Routine GunsOnCharacterMenu::change() {
    while (true) {
        // The loop's only suspension point: without it the loop would never give control back.
        co_await wait_seconds(seconds_between_changes);
        const int drawn = world().random().range(0, 2);
        if (character_animator) character_animator->set_integer("Change", drawn);
    }
}

void GunsOnCharacterMenu::remap_clone_links(const CloneMap& map) {
    map(character_animator);
    for (Ref<GameObject>& gun : guns) map(gun);
}

}  // namespace zw
