// The end of a round: the end-of-round panel with its figures, the advert
// that doubles the round's money, and the way back to the menu, where the
// manager banks the money.
#include <string>

#include "manager/game_manager.h"
#include "manager/money_arithmetic.h"
#include "engine/animation/animator.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "player/player_move.h"

#include "engine/scene/world.h"
#include "waves/zombie_pool_test.h"

namespace zw {
namespace {

constexpr std::size_t wave_figure = 0;
constexpr std::size_t kills_figure = 1;
constexpr std::size_t money_figure = 2;

}  // namespace

void PlayerMove::EndGamePanel() {
    if (anim_canvas_lose) anim_canvas_lose->set_trigger("Close");
    if (canvas_end_Game) canvas_end_Game->set_trigger("Open");
    show_figure(wave_figure, ZombiePoolTest::wave_count);
    show_figure(kills_figure, count_zombie_killed);
    const GameManager* manager = game_manager();
    show_figure(money_figure, manager != nullptr ? manager->money_for_one_game : 0);
}

// Only from the pause, where the game already stands still; the pause
// panel closes and no Esc or pause button resumes the round after it.
void PlayerMove::QuitRound() {
    if (!pause_ || round_quit_ || !PlayerIsAlive) return;
    round_quit_ = true;
    if (anim_pause_canvas) anim_pause_canvas->set_trigger("Play");
    world().trace().write("round_quit", {});
    EndGamePanel();
}

void PlayerMove::DoubleRewardForRound() {
    if (GameManager* manager = game_manager()) manager->ShowRewardedVideo(AdsReward::doubleMoneyRound);
}

// The manager has banked the round's money once already; leaving for the
// menu banks it a second time.
void PlayerMove::RewardDoubleMoneyEND() {
    const GameManager* manager = game_manager();
    const int round_money = manager != nullptr ? manager->money_for_one_game : 0;
    show_figure(money_figure, saturating_add(round_money, round_money));
    if (buton_reward_money_DOUBLE) buton_reward_money_DOUBLE->set_active(false);
}

void PlayerMove::MainMenu() {
    if (GameManager* manager = game_manager()) manager->GameIsEnd();
}

void PlayerMove::onRewardedVideoClosed(bool /*finished*/) { Resurrect(); }

void PlayerMove::show_figure(std::size_t entry, int value) {
    if (entry < texts_endGame.size() && texts_endGame[entry]) texts_endGame[entry]->text = std::to_string(value);
}

}  // namespace zw
