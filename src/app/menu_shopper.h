#pragma once
// What the autopilot does in the menu between rounds, by a simple policy:
// it opens the shop and buys the dearest weapon it can afford that it does
// not own yet, then with what is left the dearest skin, and closes the shop,
// which equips what it bought (or keeps what was equipped). A kind fixed on
// the command line (--weapon, --skin) is left alone, so that a comparison
// keeps its arms apart. It reads what a player sees: the money on screen,
// the price on each lot's buy button, and whether that button is shown.
#include <string_view>

namespace zw {
class Button;
class GameObject;
class Transform;
class World;
}  // namespace zw

namespace zw::app {

struct ShoppingPolicy {
    bool weapons = true;
    bool skins = true;
};

class MenuShopper {
public:
    explicit MenuShopper(World& world) : world_(world) {}

    // Runs the frames the shop's panels take; does nothing outside the menu
    // or with nothing to shop for.
    void shop(const ShoppingPolicy& policy);

private:
    void buy_dearest(GameObject* tab, GameObject* lots, GameObject* buy_button, int equipped);
    int money_on_screen() const;
    bool press(Button* button);
    bool press(GameObject* object);

    World& world_;
};

// A button by the label it shows, among the children of `panel`.
Button* labelled_button(Transform& panel, std::string_view label);

}  // namespace zw::app
