/*
 * Prepares the game scene for the graphics level held by the GameManager. Baking is the entry
 * point: it destroys the objects listed for that level, sets the particle share, empties the lists
 * and then passes the player to the manager. With no manager it logs a warning and changes
 * nothing.
 */
#include "menu/runtime_baking_nma.h"

#include "manager/game_manager.h"
#include "platform/effects/effects_system.h"
#include "platform/log/log.h"
#include "platform/scene/world.h"
#include "player/player_move.h"

namespace zw {

namespace {
// The share of decorative particles each level keeps.
constexpr float low_emission_share = 0.35f;
constexpr float medium_emission_share = 0.65f;
constexpr float high_emission_share = 1.0f;

// Empty links are skipped, so a list may have unfilled slots.
void destroy_all(World& world, const std::vector<Ref<GameObject>>& objects) {
    for (const Ref<GameObject>& object : objects) {
        if (object) world.destroy(*object);
    }
}
}  // namespace

float RuntimeBakingNMA::emission_share(GraphicsSettings level) {
    switch (level) {
        case GraphicsSettings::Low: return low_emission_share;
        case GraphicsSettings::Medium: return medium_emission_share;
        case GraphicsSettings::High: return high_emission_share;
    }
    // Reached just for a value outside the three named levels, which is treated like High.
    return high_emission_share;
}

// The lists add up as the level drops: Low destroys the objects of both, Medium those of its own
// list, and High none. An object to be removed at both lower levels therefore needs to be in the
// Medium list alone.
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
    if (EffectsSystem* effects = world().system<EffectsSystem>()) effects->emission_share = emission_share(gm.settings);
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
