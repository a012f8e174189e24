#pragma once
// The window's frame loop over one game session: SDL's events into the
// desktop controls and the engine's focus step, one game frame on the real
// clock (or a fixed one when a screenshot is due, so that the picture does
// not depend on how fast the machine draws), then the 3D view, the widgets,
// the sticks and any advert over it.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/game_session.h"
#include "app/round_marks.h"
#include "app/window/replay_pace.h"
#include "app/window/behind_warning.h"
#include "app/window/damage_marks.h"
#include "app/window/desktop_controls.h"
#include "app/window/how_to_play_card.h"
#include "app/window/game_window.h"
#include "app/window/window_adverts.h"
#include "engine/audio/audio_clip.h"
#include "render/figure/figure_painter.h"
#include "render/overlay_frame.h"
#include "render/picture/picture_shelf.h"
#include "render/world_painter.h"

union SDL_Event;

namespace zw {
class PlayerMove;
}
struct _SDL_GameController;

namespace zw {
class JsonLinesTrace;
class SessionReplayer;
}  // namespace zw

namespace zw::app {

class Autopilot;

struct LoopSetup {
    bool autopilot = false;
    std::optional<std::filesystem::path> screenshot;
    // When the pictures are due, earliest first; with several, each file is
    // named after the screenshot's with its seconds (fight-6.5.png).
    std::vector<double> screenshot_after{3.0};
    bool fixed_frames = false;  // a virtual 60 Hz clock instead of the real one
    // The picture is due after the loop's own seconds rather than game time,
    // which stands still behind an advert and in a stopped round.
    bool screenshot_on_loop_time = false;
    std::optional<int> graphics;  // the level chosen in the menu's drop-down for the player
    std::shared_ptr<const render::FigureLibrary> figures;  // none: every body is drawn as its shape
    // The pictures drawn from the figures at load; none: every picture shows its icon and name.
    std::vector<render::PictureModel> pictures;
    bool hud = true;  // false: the widgets, sticks and marks over the 3D view are not drawn (bench --render --no-hud)
    bool lineup = false;  // straight into a round, with every zombie kind standing in a row (lineup_stage.h)
    std::string lineup_kind;  // that kind alone; empty: every kind
    // play --replay: the recording plays and the player's controls are off.
    SessionReplayer* replay = nullptr;
    // play --trace: the trace, whose "round" the loop counts.
    JsonLinesTrace* trace = nullptr;
};

// Chooses `level` (0 low to 2 high) in the menu's graphics drop-down, as a
// player would; nothing outside the menu.
void choose_graphics_level(World& world, int level);

class WindowLoop {
public:
    // Without looks every shape is drawn plain in its colour and every effect as its builder coloured it.
    WindowLoop(GameWindow& window, GameSession& session, WindowAdvertising& adverts, const LoopSetup& setup,
               render::WorldLooks looks = {});
    ~WindowLoop();

    // Runs until the window closes or the screenshot is written; the exit code.
    int run();
    // One frame: events, game, picture. False once the loop should stop.
    bool step(double seconds);
    const render::PaintedCounts& last_counts() const { return counts_; }
    long long frames_drawn() const { return frames_drawn_; }
    // The last frame's two halves: the game's step, and drawing and showing it.
    double last_game_ms() const { return game_ms_; }
    double last_draw_ms() const { return draw_ms_; }
    // Of the drawing, the widget pass: which widgets show and where.
    double last_widget_pass_ms() const { return widget_pass_ms_; }
    // Of the drawing, the overlay: painting the widgets and marks and handing them to OpenGL.
    double last_overlay_ms() const { return overlay_ms_; }

private:
    void handle(const SDL_Event& event);
    void handle_key(const SDL_Event& event, bool down);
    void handle_replay_key(const SDL_Event& event);
    void note_card_opened(bool was_showing);
    bool close_card();
    void show_replay_state();
    void handle_window(const SDL_Event& event);
    void read_controller();
    void run_game(double seconds);
    void paint();
    bool screenshot_due() const;
    double next_picture_time() const;
    bool worth_drawing() const;
    void take_screenshot();
    Vector2 to_canvas(float window_x, float window_y) const;
    DesktopControls::Scene scene() const;
    void scene_loaded();
    PlayerMove* player_in_round() const;
    void aim_at_pointer();
    void pause_round_on_focus_loss();
    std::vector<render::PlacedWidget> shown_widgets() const;
    void paint_ring_round_the_player(render::OverlayCanvas& canvas) const;
    void paint_crosshair(render::OverlayCanvas& canvas) const;
    void play_sound(const AudioClip& clip, float volume);
    void warn_of_zombies_behind(const PlayerMove& player, double seconds);
    void quit();

    bool replaying() const { return setup_.replay != nullptr; }

    GameWindow& window_;
    GameSession& session_;
    WindowAdvertising& adverts_;
    LoopSetup setup_;
    // Before the painter, which draws it as a layer: it outlives the painter.
    std::unique_ptr<render::FigurePainter> figures_;
    render::WorldPainter painter_;
    render::OverlayFrame overlay_;
    std::unique_ptr<render::PictureShelf> pictures_;
    DesktopControls controls_;
    DamageMarks damage_marks_;
    BehindWarning behind_warning_;
    HowToPlayCard card_;
    DesktopInputProvider* provider_ = nullptr;
    std::vector<render::PlacedWidget> placed_;
    ScreenRect canvas_;
    std::optional<Vector2> pointer_at_;  // the mouse pointer in reference pixels, while it is over the window
    std::optional<Vector3> pointed_;     // the point of the round under it, as the aim takes it
    render::PaintedCounts counts_;
    _SDL_GameController* controller_ = nullptr;
    bool controller_start_ = false;
    int scene_seen_ = -1;
    long long frames_drawn_ = 0;
    std::size_t pictures_taken_ = 0;
    double game_ms_ = 0.0;
    double draw_ms_ = 0.0;
    double widget_pass_ms_ = 0.0;
    double overlay_ms_ = 0.0;
    double loop_seconds_ = 0.0;
    double menu_seconds_ = 0.0;
    RoundMarks marks_;
    ReplayPace pace_;
    std::string replay_state_;
    bool running_ = true;
    int exit_code_ = 0;
};

}  // namespace zw::app
