#pragma once
// play --lineup: one zombie of every kind the scene holds stands in a row
// before the player, walking on the spot, all biting at once a little later
// and all struck down after that, so that screenshots taken along the way
// show the kinds side by side walking, biting, dying and lying in a pile.
// The player stands still and cannot be hurt, and the round's waves are held
// so that no other zombie walks into the row. The game's rules run as they
// always do; the stage only places the zombies and calls what a fight would.
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace zw {
class PlayerMove;
class Zombies;
class ZombiePoolTest;
}  // namespace zw

namespace zw::app {

class LineupStage : public Cloneable<LineupStage> {
public:
    double bite_at = 4.0;  // game seconds after the row stands
    double fall_at = 8.0;

    void on_create() override;
    void on_start() override;
    void on_frame() override;
    void on_late_frame() override;

private:
    void call_the_kinds();
    void stand_in_row();

    Ref<ZombiePoolTest> spawner_;
    Ref<PlayerMove> player_;
    std::vector<Ref<Zombies>> row_;
    double standing_since_ = -1.0;
    bool bitten_ = false;
    bool fallen_ = false;
};

}  // namespace zw::app
