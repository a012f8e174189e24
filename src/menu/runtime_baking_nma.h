#pragma once
// Applies the graphics level chosen in the menu by removing authored objects
// of the game scene, then starts the hand-over into the game. The level
// does nothing else to the objects of the round.
#include <vector>

#include "menu/menu_settings.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace zw {

class GameManager;
class PlayerMove;

class RuntimeBakingNMA : public Cloneable<RuntimeBakingNMA> {
public:
    std::vector<Ref<GameObject>> gameobjectsOff_LowGraphics = std::vector<Ref<GameObject>>(3);
    std::vector<Ref<GameObject>> gameobjectsOff_MediumGraphics = std::vector<Ref<GameObject>>(1);

    void Baking(GameManager* gm_sc, PlayerMove* pm);

    void remap_clone_links(const CloneMap& map) override;

private:
    void SetGraphicsSettings(const GameManager& gm);
};

}  // namespace zw
