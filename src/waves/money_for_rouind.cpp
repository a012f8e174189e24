#include "waves/money_for_rouind.h"

#include <string>

#include "manager/game_manager.h"
#include "engine/animation/animator.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/text.h"
#include "player/player_move.h"
#include "waves/zombie_pool_test.h"

namespace zw {

void MoneyForRouind::on_start() { anim_ = game_object().get_component<Animator>(); }

void MoneyForRouind::remap_clone_links(const CloneMap& map) {
    map(zpt);
    map(moneyText);
}

void MoneyForRouind::SetMoneyCount(int count) {
    moneyCount_ = count;
    if (moneyText) {
        moneyText->text = std::to_string(count);
        moneyText->game_object().set_active(true);
    }
    // A payment before the popup's own set-up still has to play it.
    if (!anim_) anim_ = game_object().get_component<Animator>();
    if (!anim_) return;
    if (!anim_->is_active_and_enabled()) anim_->set_enabled(true);
    anim_->reset();
}

// The popup goes once its amount is paid, or it would stay in the middle of
// the screen for the rest of the round.
void MoneyForRouind::AnimEnd() {
    if (moneyText) moneyText->game_object().set_active(false);
    if (!zpt || !zpt->gm_script || !zpt->pm) return;
    GameManager& manager = *zpt->gm_script;
    manager.IncreaseMoneyForRound(moneyCount_, zpt->pm->text_roundMoney.get());
    world().trace().write("wave_money_paid", {{"amount", moneyCount_}, {"round_money", manager.money_for_one_game}});
}

}  // namespace zw
