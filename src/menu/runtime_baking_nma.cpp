#include "menu/runtime_baking_nma.h"

#include "manager/game_manager.h"
#include "engine/log/log.h"
#include "engine/scene/world.h"
#include "player/player_move.h"

namespace zw {

namespace {
// Empty links are skipped, so a list may have unfilled slots.
void destroy_all(World& world, const std::vector<Ref<GameObject>>& objects) {
    for (const Ref<GameObject>& object : objects) {
        if (object) world.destroy(*object);
    }
}
}  // namespace

void RuntimeBakingNMA::SetGraphicsSettings(const GameManager& gm) {
    switch (gm.settings) {
        case GraphicsSettings::Low:
            destroy_all(world(), gameobjectsOff_LowGraphics);
            destroy_all(world(), gameobjectsOff_MediumGraphics);
            break;
        case GraphicsSettings::Medium:
            destroy_all(world(), gameobjectsOff_MediumGraphics);
            break;
        case GraphicsSettings::High:
            break;
    }
}

void RuntimeBakingNMA::Baking(GameManager* gm_sc, PlayerMove* pm) {
    // The game scene is entered from the menu, which brings the manager; a
    // scene started on its own (a test, a tool) has none and runs without.
    if (gm_sc == nullptr) {
        log::warning("the game scene found no game manager; equipment and round money are not handed over");
        return;
    }
    SetGraphicsSettings(*gm_sc);
    // The lists have served their purpose once the level is applied, so the links are dropped, at
    // High too, where the objects themselves stay.
    gameobjectsOff_LowGraphics.clear();
    gameobjectsOff_MediumGraphics.clear();
    // Comes last, so the level has been applied by the time the manager receives the player.
    if (pm != nullptr) gm_sc->GameSceneLoadIsEnding(*pm);
}

void RuntimeBakingNMA::remap_clone_links(const CloneMap& map) {
    for (auto& object : gameobjectsOff_LowGraphics) map(object);
    for (auto& object : gameobjectsOff_MediumGraphics) map(object);
}

}  // namespace zw
