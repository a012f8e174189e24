#pragma once
// Applies the graphics level chosen in the menu by removing authored objects
// of the game scene and thinning its decorative effects, then starts the
// hand-over into the game.
#include <vector>

#include "menu/menu_settings.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace zw {

class GameManager;
class PlayerMove;

class RuntimeBakingNMA : public Cloneable<RuntimeBakingNMA> {
public:
    std::vector<Ref<GameObject>> gameobjectsOff_LowGraphics = std::vector<Ref<GameObject>>(3);
    std::vector<Ref<GameObject>> gameobjectsOff_MediumGraphics = std::vector<Ref<GameObject>>(1);

    void Baking(GameManager* gm_sc, PlayerMove* pm);
    // The share of decorative particles a level keeps: Low fewest, High all.
    static float emission_share(GraphicsSettings level);

    void remap_clone_links(const CloneMap& map) override;

private:
    void SetGraphicsSettings(const GameManager& gm);
};

}  // namespace zw
