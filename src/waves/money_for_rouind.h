#pragma once
// The popup that shows a cleared wave's money. The amount reaches the round's
// money only when the popup's animation ends, so a second payment that
// restarts the popup replaces the first; the popup's text shows from the
// payment to that end.
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace zw {

class Animator;
class Text;
class ZombiePoolTest;

class MoneyForRouind : public Cloneable<MoneyForRouind> {
public:
    Ref<ZombiePoolTest> zpt;
    Ref<Text> moneyText;

    void SetMoneyCount(int count);
    void AnimEnd();  // animation event at the end of the popup

    int money_on_show() const { return moneyCount_; }

    void on_start() override;
    void remap_clone_links(const CloneMap& map) override;

private:
    int moneyCount_ = 0;
    Ref<Animator> anim_;
};

}  // namespace zw
