/*
 * Polls the shop each frame instead of waiting to be told of changes, so a purchase or a new
 * choice reaches the cards at the next frame step. Both lists go through the same pass, and
 * objects and texts are written only where they differ from the wanted state.
 */
#include "menu/shop_lot_cards.h"

#include "menu/shop_script.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"

namespace zw {
namespace {

void show(const Ref<GameObject>& object, bool shown) {
    if (object && object->active_self() != shown) object->set_active(shown);
}

// An unowned lot shows its price, an owned one its owned mark, and the owned lot at `equipped` the
// equipped mark instead. Cards beyond the shorter list are left as they are.
void show_cards(std::vector<ShopLotCards::Card>& cards, const std::vector<ShopScript::LOT>& lots, int equipped) {
    for (std::size_t i = 0; i < cards.size() && i < lots.size(); ++i) {
        ShopLotCards::Card& card = cards[i];
        const bool owned = lots[i].item.is_bought;
        const bool chosen = owned && static_cast<int>(i) == equipped;
        show(card.equipped, chosen);
        show(card.owned, owned && !chosen);
        if (card.price) {
            show(Ref<GameObject>(card.price->game_object()), !owned);
            const std::string price = std::to_string(lots[i].coast);
            if (card.price->text != price) card.price->text = price;
        }
    }
}

void remap(const CloneMap& map, std::vector<ShopLotCards::Card>& cards) {
    for (ShopLotCards::Card& card : cards) {
        map(card.price);
        map(card.owned);
        map(card.equipped);
    }
}

}  // namespace

void ShopLotCards::on_frame() {
    if (!shop) return;
    show_cards(weapons, shop->shop_items_weapons, shop->weapon_equipment);
    show_cards(skins, shop->shop_items_skins, shop->skin_equipment);
}

void ShopLotCards::remap_clone_links(const CloneMap& map) {
    map(shop);
    remap(map, weapons);
    remap(map, skins);
}

}  // namespace zw
