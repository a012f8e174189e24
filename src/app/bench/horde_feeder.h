#pragma once
// The game benchmark's stage hand: it keeps a wanted number of zombies alive
// in the arena by handing the real spawner batches of the endless wave, made
// of every kind whose template the scene holds, in turn, and keeps the
// player standing so that the round goes on however many zombies bite.
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "waves/wave_constructor.h"

namespace zw {
class PlayerMove;
class ZombiePoolTest;
}  // namespace zw

namespace zw::bench {

class HordeFeeder : public Cloneable<HordeFeeder> {
public:
    int wanted_alive = 0;
    int most_per_frame = 100;  // a spawn point takes a crowd a few frames to clear

    void on_start() override;
    void on_frame() override;

    int kinds() const { return static_cast<int>(kinds_.size()); }
    int alive() const;

private:
    void gather_kinds();
    void keep_player_standing();

    Ref<ZombiePoolTest> spawner_;
    Ref<PlayerMove> player_;
    std::vector<ZombiesTypes> kinds_;
    int next_kind_ = 0;
};

}  // namespace zw::bench
