#include "app/wave_clearing.h"

#include "app/game_session.h"
#include "player/player_move.h"
#include "waves/zombie_pool_test.h"
#include "zombies/zombies.h"

namespace zw::app {
namespace {

constexpr float frame_seconds = 1.0f / 60.0f;
constexpr int most_clearing_frames = 60 * 60 * 60;  // an hour of game time

}  // namespace

bool clear_waves_until(GameSession& session, int wave) {
    for (int frame = 0; frame < most_clearing_frames && session.in_game(); ++frame) {
        if (ZombiePoolTest::wave_count >= wave) return true;
        for (Zombies* zombie : session.world().find_objects_of_type<Zombies>()) {
            // Only once set up: its set-up gives it its health for the wave.
            if (zombie->started() && zombie->state != ZombieState::Death) zombie->GetDamage(1e9f, 0);
        }
        if (PlayerMove* player = session.world().find_object_of_type<PlayerMove>()) {
            player->HP_current = player->HP_max;
        }
        session.run_frame(frame_seconds);
    }
    return ZombiePoolTest::wave_count >= wave;
}

}  // namespace zw::app
