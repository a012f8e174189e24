#pragma once
// The perk chooser opened at each level-up: the screen dims while the game
// slows to a stop, three different perks drawn from the catalogue are shown
// on three buttons, and a tap applies one and brings the game back.
//
// Each button calls EventThisButton with its number (1 to 3) and then
// Resume. A tap counts only while the time scale is exactly 0, that is
// while the chooser is fully open.
#include <array>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace zw {

class AudioSource;
class GameManager;
class GameObject;
class Image;
class PlayerMove;
class Text;
class ZombiePoolTest;

class Improvments : public Cloneable<Improvments> {
public:
    // A catalogue entry.
    struct ImproveData {
        std::string text_of_improvment;    // caption
        std::string sprite_of_improvment;  // icon
        int number_of_improvemt = 0;       // which perk: 0 to 5, see WhatButton
    };
    // One of the three buttons.
    struct PerkStruct {
        Ref<Image> img;
        Ref<Text> text_perk;
        // The button itself: hidden when the catalogue holds fewer different
        // perks than there are buttons.
        Ref<GameObject> button;
    };

    static constexpr int button_count = 3;
    static constexpr float open_alpha = 0.5f;
    static constexpr int not_drawn = -1;

    Ref<ZombiePoolTest> zpt;
    Ref<Image> fade_image;
    Ref<GameObject> perks;
    std::vector<ImproveData> improves = std::vector<ImproveData>(5);
    Ref<PlayerMove> pm;
    std::array<int, button_count> clicked_perks{not_drawn, not_drawn, not_drawn};
    Ref<AudioSource> achivments_sound;
    std::array<PerkStruct, button_count> buttons_perk;

    // Opens the chooser. A level-up that arrives while the player's own
    // pause is on, or one of the player's time ramps runs, waits for it to
    // end, so that two ramps never fight over the time scale. A catalogue with fewer different
    // perks than buttons hides the buttons left over; one with none at all
    // does not stop the game.
    void NewLevel();
    void EventThisButton(int button);
    void Resume();

    bool is_open() const { return fully_open_; }

    void remap_clone_links(const CloneMap& map) override;
    void on_disable() override;

private:
    Routine fade_with_time();
    Routine ResumeCor();
    void ResetPerks();
    bool is_perkSelect(int i) const;
    bool player_holds_time_scale() const;
    bool has_perks() const;
    bool any_left_to_draw() const;
    void draw_slot(int slot);
    // 0 damage, 1 faster shots, 2 slower heating (the weapon in hand), 3 speed,
    // 4 health, 5 armour; any other number does nothing.
    void WhatButton(int clicked_perk);
    // What the perks change, read before and after one is applied so that
    // the trace says what moved.
    struct PerkValues {
        float Damage = 0.0f;
        float time_betwen_shoots = 0.0f;
        float multiple_temp = 0.0f;
        float start_speed_character = 0.0f;
        float Armor = 0.0f;
        float HP_max = 0.0f;
    };
    PerkValues perk_values() const;
    void trace_changes(int perk, const PerkValues& before, const PerkValues& after);
    void set_fade(float alpha);
    GameManager* game_manager() const;

    float alpha_ = 0.0f;
    bool fully_open_ = false;
    // From NewLevel to the end of the closing ramp. A level reached in that
    // time waits for its own chooser instead of opening over the running one.
    bool busy_ = false;
    int levels_waiting_ = 0;
};

}  // namespace zw
