#pragma once
// Shows the scene's how-to-play card (how to move, aim, fire and pause)
// over the first round a store ever plays, and again when the settings'
// Controls button asks. The game stands still behind it, as behind an
// advert, until a click or a key closes it; closing it the first time sets
// our own flag in the store, so later rounds start straight away.
#include "engine/scene/ref.h"

namespace zw {
class GameObject;
class KeyValueStore;
class World;
}  // namespace zw

namespace zw::app {

class HowToPlayCard {
public:
    // Finds the card of a scene just loaded.
    void scene_loaded(World& world);
    // At the start of a round: shows the card unless the store has seen it.
    void round_started(KeyValueStore& store);
    void show();
    bool showing() const;
    // A click or a key while it shows closes it; true when one was taken.
    bool close(KeyValueStore& store);

private:
    Ref<GameObject> card_;
};

}  // namespace zw::app
