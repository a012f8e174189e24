// Experience: every kill feeds a combo whose sum, times the number of its
// kills, is paid when its timer runs out; enough experience raises the
// level and opens the perk chooser.
#include <array>
#include <charconv>
#include <cmath>
#include <string>

#include "engine/animation/animator.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/text.h"
#include "player/improvments.h"
#include "player/player_move.h"

namespace zw {
namespace {

constexpr float first_combo_seconds = 1.6f;
// Each further kill adds 0.99^m + 0.24 s, m the multiplier it reached.
constexpr float combo_extension_base = 0.99f;
constexpr float combo_extension_floor = 0.24f;
constexpr double level_check_delay_seconds = 1.0;
constexpr float first_requirement = 50.0f;
constexpr float second_requirement = 100.0f;

// Like a general number format: 15 shows as "15", 7.5 as "7.5".
std::string general_decimal(float value) {
    std::array<char, 32> digits{};
    const auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    return error == std::errc{} ? std::string(digits.data(), end) : std::string{};
}

}  // namespace

float PlayerMove::GetCountExpForCurrentLevel(int level) {
    if (level < 2) return first_requirement;
    float before = first_requirement;
    float current = second_requirement;
    for (int l = 3; l <= level; ++l) {
        const float next = current + before;
        before = current;
        current = next;
    }
    return current;
}

void PlayerMove::SetExp(float count) {
    ++count_zombie_killed;
    if (cor_exp) {
        ++multiple_exp;
        if (multiple_exp_text) multiple_exp_text->text = std::to_string(multiple_exp);
        how_long_wait += std::pow(combo_extension_base, static_cast<float>(multiple_exp)) + combo_extension_floor;
        summ_increased_exp += count;
        return;
    }
    if (multiple_exp_text_ALL) multiple_exp_text_ALL->set_active(true);
    if (multiple_exp_text) multiple_exp_text->text = "1";
    multiple_exp = 1;
    summ_increased_exp = count;
    how_long_wait = first_combo_seconds;
    cor_exp = start_routine(waitforSetExp());
}

// Counted in scaled frame time, so the combo stands still while the game
// is paused.
Routine PlayerMove::waitforSetExp() {
    while (how_long_wait > 0.0f) {
        co_await end_of_frame();
        how_long_wait -= world().clock().delta_time();
    }
    IncreaseExp(summ_increased_exp, multiple_exp);
    cor_exp = RoutineHandle{};
}

// One level-up at most per payout; a surplus worth more waits for the
// chooser to close (waitCheck).
void PlayerMove::IncreaseExp(float countIncrease, int multiple) {
    const float added = PlayerIsAlive ? static_cast<float>(multiple) * countIncrease : 0.0f;
    world().trace().write("combo_paid", {{"kills", multiple}, {"sum", countIncrease}, {"experience", added}});
    if (PlayerIsAlive) {
        exp_current += added;
        SetValueEXP();
        SetTextExp(countIncrease, multiple);
        if (exp_current >= required_exp_for_lvl) LVL_up();
    }
    if (multiple_exp_text_ALL) multiple_exp_text_ALL->set_active(false);
}

// The popup shows the combo's sum before the multiplier.
void PlayerMove::SetTextExp(float countExp, int /*mult*/) {
    if (!exp_text) return;
    exp_text->text = "+" + general_decimal(countExp);
    if (!exp_text->game_object().active_self()) exp_text->game_object().set_active(true);
    if (exp_anim) exp_anim->reset();
}

void PlayerMove::SetValueEXP() {
    if (!pbp_exp) return;
    pbp_exp->current = exp_current;
    pbp_exp->maximum = required_exp_for_lvl;
}

void PlayerMove::LVL_up() {
    ++level_player;
    if (level_player_text) level_player_text->text = std::to_string(level_player);
    exp_current -= required_exp_for_lvl;
    world().trace().write("level_up", {{"level", level_player}, {"requirement", required_exp_for_lvl}});
    required_exp_for_lvl = GetCountExpForCurrentLevel(level_player);
    if (improve) improve->NewLevel();
    SetValueEXP();
}

void PlayerMove::CheckExpForLVLUP() { start_routine(waitCheck()); }

Routine PlayerMove::waitCheck() {
    co_await wait_seconds(level_check_delay_seconds);
    if (exp_current >= required_exp_for_lvl) LVL_up();
}

}  // namespace zw
