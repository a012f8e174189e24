/*
 * Collects the buttons of two round panels with their lowercased captions, and keeps a reference
 * to the perk chooser. Gathering must come before any lookup, since the lookups read just what it
 * stored. Whether a button can be pressed is tested again at each lookup, so a panel that opens or
 * closes later needs no new gathering.
 */
#include "app/autopilot_panels.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/animation/animator.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "player/improvments.h"
#include "player/player_move.h"

namespace zw::app {
namespace {

std::string lower(std::string_view text) {
    std::string out(text);
    // The unsigned char matters: std::tolower is undefined for negative values, which a plain char
    // can hold for bytes above 127.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

bool pressable(const Button* button) {
    return button != nullptr && button->interactable && button->is_active_and_enabled();
}

}  // namespace

void PanelButtons::forget() {
    buttons_.clear();
    chooser_ = Ref<Improvments>();
}

void PanelButtons::gather(PlayerMove& player) {
    // Emptied first, so a second round does not keep the buttons or the chooser of the one before.
    forget();
    if (player.anim_canvas_lose) collect(player.anim_canvas_lose->transform());
    if (player.canvas_end_Game) collect(player.canvas_end_Game->transform());
    if (player.improve) chooser_ = player.improve;
}

// The panels hold a handful of widgets, walked once.
void PanelButtons::collect(Transform& panel) {
    for (Transform* child : panel.children()) {
        GameObject& object = child->game_object();
        if (Button* button = object.get_component<Button>()) {
            const Text* caption = object.get_component_in_children<Text>(true);
            buttons_.push_back({Ref<Button>(*button), lower(caption != nullptr ? caption->text : "")});
        }
        // Children are searched even below a button. The list ends up in depth-first order, and
        // ready() returns the first match in it.
        collect(*child);
    }
}

Button* PanelButtons::ready(std::string_view words) const {
    const std::string wanted = lower(words);
    for (const Captioned& entry : buttons_) {
        Button* button = entry.button.get();
        if (pressable(button) && entry.caption.find(wanted) != std::string::npos) return button;
    }
    return nullptr;
}

Button* PanelButtons::preferred_perk() const {
    const Improvments* chooser = chooser_.get();
    if (chooser == nullptr || !chooser->is_open()) return nullptr;
    // Preference is the outer loop, so the slot order on screen does not matter: with perks 2, 5
    // and 1 on show, 5 wins from the middle slot. If its button cannot be pressed, the search goes
    // on to 1.
    for (int perk : perk_preference) {
        for (std::size_t slot = 0; slot < chooser->clicked_perks.size(); ++slot) {
            if (chooser->clicked_perks[slot] != perk) continue;
            // The same slot number indexes both lists, tying a perk to the button that shows it.
            const GameObject* shown = chooser->buttons_perk[slot].button.get();
            Button* button = shown != nullptr ? shown->get_component<Button>() : nullptr;
            if (pressable(button)) return button;
        }
    }
    // A number the autopilot does not know: any button that can be pressed.
    for (const auto& shown : chooser->buttons_perk) {
        Button* button = shown.button ? shown.button->get_component<Button>() : nullptr;
        if (pressable(button)) return button;
    }
    return nullptr;
}

}  // namespace zw::app
