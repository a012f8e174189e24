#include "zombies/item_script.h"

#include "engine/physics/collider.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/world.h"
#include "player/player_move.h"

namespace zw {

void ItemScript::InitializeItem(TypeItem type) {
    item_ = type;
    const auto index = static_cast<std::size_t>(type);
    if (index < meshes_.size() && meshes_[index]) meshes_[index]->set_active(true);
}

void ItemScript::on_start() { start_routine(lifetime()); }

Routine ItemScript::lifetime() {
    co_await wait_seconds(lifetime_seconds);
    world().destroy(game_object());
}

// Destruction waits for the end of the frame, so a second volume of the
// player touching us in the same step must not collect us again.
void ItemScript::on_trigger_enter(Collider& other) {
    if (game_object().is_destroy_pending() || !other.game_object().compare_tag(player)) return;
    PlayerMove* collector = other.game_object().get_component_in_parent<PlayerMove>();
    if (collector == nullptr) return;
    collector->TakeItem(item_);
    world().destroy(game_object());
}

void ItemScript::remap_clone_links(const CloneMap& map) {
    for (Ref<GameObject>& look : meshes_) map(look);
}

}  // namespace zw
