#pragma once
// play --lineup: one zombie of every kind the scene holds stands in a row
// before the player, walking on the spot, all biting at once a little later
// and all struck down after that, so that screenshots taken along the way
// show the kinds side by side walking, biting, dying and lying in a pile.
// The player stands still and cannot be hurt, and the round's waves are held
// so that no other zombie walks into the row. The camera leaves the player
// for a near view of the row (nearer still with one kind alone). The game's
// rules run as they always do; the stage only places the zombies and calls
// what a fight would.
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/math/vector3.h"
#include "engine/scene/ref.h"

namespace zw {
class CameraFollow;
class PlayerMove;
class Zombies;
class ZombiePoolTest;
}  // namespace zw

namespace zw::app {

class LineupStage : public Cloneable<LineupStage> {
public:
    double bite_at = 4.0;  // game seconds after the row stands
    double fall_at = 8.0;
    std::string only_kind;  // a kind's name as the content writes it; empty: every kind

    void on_create() override;
    void on_start() override;
    void on_frame() override;
    void on_late_frame() override;

private:
    void send_back_the_wave();
    void call_the_kinds();
    void stand_in_row();
    void view_the_row(Vector3 middle, Vector3 forward);

    Ref<ZombiePoolTest> spawner_;
    Ref<PlayerMove> player_;
    Ref<CameraFollow> camera_;
    Ref<Transform> view_;
    struct RowFrame {
        Vector3 origin;
        Vector3 forward;
        Vector3 right;
    };
    std::optional<RowFrame> row_frame_;
    std::vector<Ref<Zombies>> row_;
    double standing_since_ = -1.0;
    bool bitten_ = false;
    bool fallen_ = false;
};

}  // namespace zw::app
