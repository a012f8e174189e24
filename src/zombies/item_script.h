#pragma once
// A pickup left by a dead zombie: a health pack, money or a heat pickup that
// cools the weapon in hand. The template holds the three looks switched off;
// the dying zombie switches on the one of its kind. The player collects it
// by walking over it with its attack-range volume; uncollected, it vanishes
// after 20 seconds.
#include <array>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace zw {

class ItemScript : public Cloneable<ItemScript> {
public:
    enum class TypeItem { HP_pack = 0, Money = 1, Patrons = 2 };

    static constexpr const char* player = "AttackCollider";
    static constexpr float lifetime_seconds = 20.0f;

    std::array<Ref<GameObject>, 3> meshes_;  // the looks, indexed by TypeItem

    void InitializeItem(TypeItem type);
    TypeItem type() const { return item_; }

    void on_start() override;
    void on_trigger_enter(Collider& other) override;
    void remap_clone_links(const CloneMap& map) override;

private:
    Routine lifetime();

    TypeItem item_ = TypeItem::HP_pack;
};

}  // namespace zw
