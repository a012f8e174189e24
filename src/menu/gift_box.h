#pragma once
// The menu's timed gift. The doubling of a money gift by a finished advert is
// here; the offer and the draw join it with the menu.
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace zw {

class MenuScript;
class Text;

class GiftBox : public Cloneable<GiftBox> {
public:
    Ref<MenuScript> ms;
    Ref<Text> money_gift_text;
    Ref<GameObject> button_DoubleReward;
    int rand_money_reward = 0;  // the last money gift of this menu visit

    void SetDoubleReward();

    void remap_clone_links(const CloneMap& map) override;
};

}  // namespace zw
