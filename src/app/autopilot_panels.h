#pragma once
// The buttons of the round's panels as a player knows them: by the caption
// they show. They are gathered once per round from the panels the player
// object links (the lose panel, the end-of-round panel, the perk chooser),
// then only those few are checked each frame.
#include <string_view>
#include <vector>

#include "engine/scene/ref.h"

namespace zw {
class Button;
class Improvments;
class PlayerMove;
class Transform;
}  // namespace zw

namespace zw::app {

// The perks in the order the autopilot wants them: health first (it also
// heals), then damage, armour, fire rate, cooler heating and speed last.
inline constexpr int perk_preference[] = {4, 0, 5, 1, 2, 3};

class PanelButtons {
public:
    void gather(PlayerMove& player);
    void forget();

    // The button whose caption holds `words` (case ignored) and that a tap
    // would reach now, or null.
    Button* ready(std::string_view words) const;
    // The perk button showing the most wanted perk, when the chooser is open.
    Button* preferred_perk() const;

private:
    struct Captioned {
        Ref<Button> button;
        std::string caption;
    };
    void collect(Transform& panel);

    std::vector<Captioned> buttons_;
    Ref<Improvments> chooser_;
};

}  // namespace zw::app
