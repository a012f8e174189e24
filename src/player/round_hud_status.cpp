/*
 * Copies the state of the round into HUD widgets once per frame. Wave, combo and heat are followed
 * independently, and each part does nothing when a widget or player it needs is not linked.
 * Widgets are switched or rewritten only on a change, except for the heat colour, which is set
 * every frame.
 */
#include "player/round_hud_status.h"

#include <cmath>
#include <string>

#include "engine/scene/clone_map.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/text.h"
#include "player/player_move.h"
#include "waves/zombie_pool_test.h"

namespace zw {
namespace {

constexpr Color locked_heat{0.9f, 0.1f, 0.08f, 1.0f};

void show(GameObject* object, bool shown) {
    if (object != nullptr && object->active_self() != shown) object->set_active(shown);
}

void set_text(Text& text, const std::string& to) {
    if (text.text != to) text.text = to;
}

}  // namespace

void RoundHudStatus::on_frame() {
    follow_wave();
    follow_combo();
    follow_heat();
}

// Counted in game time, so the banner waits through a pause.
void RoundHudStatus::follow_wave() {
    if (!wave_banner) return;
    const int wave = ZombiePoolTest::wave_count;
    if (wave != wave_seen_ && wave > 0) {
        set_text(*wave_banner, std::to_string(wave));
        banner_left_ = banner_seconds;
    }
    // Updated even when the count falls to 0, so that a new round's wave 1 is announced again.
    wave_seen_ = wave;
    banner_left_ = std::max(banner_left_ - world().clock().delta_time(), 0.0f);
    show(&wave_banner->game_object(), banner_left_ > 0.0f);
}

// The combo pays its kills' sum times their number when its timer runs out.
void RoundHudStatus::follow_combo() {
    if (!combo_pay || !player) return;
    // A sum of 12.5 over 3 kills gives 37.5, shown as 38.
    const float pays = player->summ_increased_exp * static_cast<float>(player->multiple_exp);
    set_text(*combo_pay, std::to_string(static_cast<long>(std::lround(pays))));
}

void RoundHudStatus::follow_heat() {
    if (!player) return;
    show(overheated.get(), player->peregrev);
    if (heat) heat->fill_color = player->peregrev ? locked_heat : Color{0.0f, 0.0f, 0.0f, 0.0f};
}

// Every Ref of the class must be listed here, or a clone would keep pointing at the original's
// object.
void RoundHudStatus::remap_clone_links(const CloneMap& map) {
    map(player);
    map(wave_banner);
    map(combo_pay);
    map(overheated);
    map(heat);
}

}  // namespace zw
