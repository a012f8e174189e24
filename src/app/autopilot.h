#pragma once
// Plays the game headless the way a person would, through the real input
// layer: it holds the aiming stick, turns the character toward the nearest
// zombie with the stick's axes, tilts the aim up or down to the zombie's
// body, and touches the fire panel while the sight is on it. It presses the
// panels' buttons as a player would: a perk when the chooser opens, one
// resurrection by advert per round, then giving up, doubling the round's
// money and going back to the menu.
#include <initializer_list>

#include "platform/input/input_provider.h"
#include "platform/scene/ref.h"

namespace zw {
class PlayerMove;
class TouchPanel;
class Transform;
class World;
class Zombies;
}  // namespace zw

namespace zw::app {

class Autopilot final : public InputProvider {
public:
    explicit Autopilot(World& world) : world_(world) {}

    void sample(InputFrame& frame) override;

    int shots_held_frames() const { return fire_frames_; }
    int perks_taken() const { return perks_taken_; }
    int resurrections_asked() const { return resurrections_asked_; }

private:
    bool find_player();
    Zombies* nearest_zombie() const;
    void set_fire(bool on);
    // Presses the first of the named buttons that can be pressed now.
    bool press_any(std::initializer_list<const char*> names);
    bool press_panel_buttons();
    Transform& sight() const;

    World& world_;
    Ref<PlayerMove> player_;
    Ref<TouchPanel> fire_panel_;
    bool firing_ = false;
    int fire_frames_ = 0;
    float sidestep_ = 0.5f;
    int perks_taken_ = 0;
    int resurrections_asked_ = 0;
    double next_press_time_ = 0.0;
};

// Puts an autopilot in charge of the world's input and returns it.
Autopilot& install_autopilot(World& world);

}  // namespace zw::app
