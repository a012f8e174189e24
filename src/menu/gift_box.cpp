#include "menu/gift_box.h"

#include <string>

#include "manager/game_manager.h"
#include "menu/menu_script.h"
#include "platform/scene/clone_map.h"
#include "platform/ui/text.h"

namespace zw {

void GiftBox::SetDoubleReward() {
    if (!ms || !ms->gm_script) return;
    GameManager& manager = *ms->gm_script;
    manager.money_all += rand_money_reward;
    manager.SaveMoney(true);
    if (money_gift_text) money_gift_text->text = std::to_string(2 * rand_money_reward);
    if (button_DoubleReward) button_DoubleReward->set_active(false);
}

void GiftBox::remap_clone_links(const CloneMap& map) {
    map(ms);
    map(money_gift_text);
    map(button_DoubleReward);
}

}  // namespace zw
