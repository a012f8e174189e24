#pragma once
// What each lot of the shop shows beside its name: its price, "Owned", or
// "Equipped" for the lot the shop will equip when it closes. Front end only:
// it reads the shop's lots and switches the three texts of each card, and
// changes nothing the game keeps.
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace zw {

class ShopScript;
class Text;

class ShopLotCards : public Cloneable<ShopLotCards> {
public:
    struct Card {
        Ref<Text> price;
        Ref<GameObject> owned;
        Ref<GameObject> equipped;
    };

    Ref<ShopScript> shop;
    std::vector<Card> weapons;
    std::vector<Card> skins;

    void on_frame() override;
    void remap_clone_links(const CloneMap& map) override;
};

}  // namespace zw
