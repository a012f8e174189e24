/*
 * Finds the how-to-play card in a loaded scene, shows it at round start until it has been closed
 * once, and remembers that in the store. scene_loaded must run first, since the other methods work
 * through card_.
 */
#include "app/window/how_to_play_card.h"

#include "manager/saved_keys.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/storage/key_value_store.h"
#include "scenes/how_to_play_card.h"

namespace zw::app {

// The card starts switched off, so it is looked for among every object.
void HowToPlayCard::scene_loaded(World& world) {
    // Cleared first, so a scene without the card leaves show and close with nothing to do.
    card_ = Ref<GameObject>();
    for (GameObject* object : world.objects()) {
        if (object->transform().parent() == nullptr && object->name() == how_to_play_card_name) card_ = *object;
    }
}

void HowToPlayCard::round_started(KeyValueStore& store) {
    if (store.get_int(saved_keys::how_to_play_seen) == 0) show();
}

void HowToPlayCard::show() {
    if (card_) card_->set_active(true);
}

bool HowToPlayCard::showing() const { return card_ && card_->active_self(); }

// True only if the card was up, so a caller can tell whether the call closed anything.
bool HowToPlayCard::close(KeyValueStore& store) {
    if (!showing()) return false;
    card_->set_active(false);
    if (store.get_int(saved_keys::how_to_play_seen) == 0) store.set_int(saved_keys::how_to_play_seen, 1);
    return true;
}

}  // namespace zw::app
