#pragma once
// Plays the game headless the way a careful person would, through the real
// input layer and the real buttons, knowing only what a player sees:
//
//  - it keeps both sticks held: the aiming stick turns the character toward
//    the zombie it means to shoot (the nearest, unless another is almost as
//    near and needs much less turning) and tilts the aim to its body, and the
//    moving stick walks away from the zombies closing in, clear of walls,
//    props and corners;
//  - it touches the fire panel while the sight is on its zombie, with nothing
//    in between (else it steps aside for a clear shot), within the
//    weapon's reach (the flame's is short, so it lets zombies nearer), and lets
//    the weapon cool once it runs hot or has overheated, unless a zombie is
//    at arm's length;
//  - with no zombie near, it walks over to the pickups lying about, and up
//    to a zombie that stays out of its weapon's reach (a gunner shooting
//    from afar, or anything beyond the flame's few metres);
//  - on the panels it takes the perk it prefers most (see perk_preference),
//    asks for one resurrection by advert per round, then gives up, doubles
//    the round's money and goes back to the menu.
//
// The novice plays as a first-timer with a mouse would: it turns to the
// nearest zombie, fires while its aim is on it (whatever the weapon's
// heat), walks straight away from a zombie within reach and stands still
// otherwise; it never kites, steps aside or fetches pickups. On the panels
// it does what the careful player does.
#include "app/autopilot_awareness.h"
#include "app/autopilot_panels.h"
#include "app/autopilot_style.h"
#include "engine/input/input_provider.h"
#include "engine/math/vector3.h"
#include "engine/scene/ref.h"

namespace zw {
class PlayerMove;
class TouchPanel;
class Transform;
class World;
}  // namespace zw

namespace zw::app {

class Autopilot final : public InputProvider {
public:
    explicit Autopilot(World& world, AutopilotStyle style = AutopilotStyle::Careful) : world_(world), style_(style) {}

    void sample(InputFrame& frame) override;

    int shots_held_frames() const { return fire_frames_; }
    int perks_taken() const { return perks_taken_; }
    int resurrections_asked() const { return resurrections_asked_; }

private:
    void link_scene();
    bool press_panel_buttons();
    const SeenZombie* pick_target(const Transform& gun);
    void aim_and_fire(InputFrame& frame, const SeenZombie* target);
    bool weapon_may_fire(float nearest);
    bool line_of_fire_clear(const Transform& gun, Zombies& target);
    bool sight_crosses_a_zombie(const Transform& gun) const;
    void walk(InputFrame& frame);
    Vector3 wanted_heading();
    Vector3 way_round_obstacles(Vector3 way) const;
    Vector3 step_aside(Vector3 to_zombie) const;
    bool flame_in_hand() const;
    float reach() const;
    float free_distance(Vector3 direction) const;
    void set_fire(bool on);
    Transform& sight() const;
    void play_as_novice(InputFrame& frame);
    void novice_walk(InputFrame& frame, const SeenZombie& nearest);
    void hold_moving_stick(InputFrame& frame, Vector3 heading) const;

    World& world_;
    AutopilotStyle style_;
    std::uint64_t linked_load_ = 0;  // the scene load it linked to
    Ref<PlayerMove> player_;
    Ref<TouchPanel> fire_panel_;
    PanelButtons panels_;
    Awareness awareness_;
    Vector3 arena_centre_;
    Vector3 heading_;
    int frames_to_new_heading_ = 0;
    bool firing_ = false;
    bool cooling_ = false;
    int burst_frames_ = 0;
    bool line_clear_ = true;
    Ref<Zombies> checked_target_;
    Ref<Zombies> aimed_at_;
    int frames_to_line_check_ = 0;
    int fire_frames_ = 0;
    int perks_taken_ = 0;
    int resurrections_asked_ = 0;
    int resurrections_this_round_ = 0;
    double next_press_time_ = 0.0;
};

// Puts an autopilot in charge of the world's input and returns it.
Autopilot& install_autopilot(World& world, AutopilotStyle style = AutopilotStyle::Careful);

}  // namespace zw::app
