#include "app/window/window_loop.h"

#include <SDL2/SDL.h>
#include <chrono>
#include <sstream>
#include <iostream>

#include "app/autopilot.h"
#include "app/window/blood_edges.h"
#include "app/window/lineup_stage.h"
#include "app/session_notes.h"
#include "engine/replay/session_replayer.h"
#include "manager/game_manager.h"
#include "engine/audio/audio_system.h"
#include "menu/menu_script.h"
#include "engine/ui/dropdown.h"
#include "engine/input/input_system.h"
#include "engine/ui/button.h"
#include "engine/ui/touch_panel.h"
#include "player/player_move.h"
#include "render/crosshair.h"
#include "app/window/player_ring.h"
#include "app/window/pointer_target.h"
#include "render/screenshot.h"
#include "render/widget_painter.h"
#include "engine/visibility/renderer.h"
#include "waves/zombie_pool_test.h"
#include "zombies/zombies.h"

namespace zw::app {
namespace {

// The autopilot looks at the menu this long before it starts a round.
constexpr double autopilot_menu_seconds = 1.0;
// A game that stands still (a panel nobody closes, the how-to-play card, an
// advert) must not keep a screenshot from ever being taken: the loop's own
// seconds bound the wait as well. Not the game clock's real time: behind the
// card or an advert the game does not step at all, so that clock stops too.
constexpr double screenshot_loop_time_factor = 3.0;
constexpr double screenshot_loop_time_margin = 10.0;
constexpr float controller_axis_range = 32767.0f;
constexpr std::int64_t frames_per_drawing_on_the_way = 30;
constexpr float hurt_sound_seconds = 0.25f;
constexpr float hurt_sound_volume = 0.8f;
constexpr float warning_sound_seconds = 0.6f;
constexpr float warning_sound_volume = 0.9f;
// Texels a side of a picture: twice a large card's pixels at 1920x1080, so
// that the mipmaps shrink it smoothly.
constexpr int picture_side = 512;

// The graphics level chosen in the menu, as the painter's shading detail.
render::ShadingDetail chosen_detail(const World& world) {
    const GameManager* manager = world.find_object_of_type<GameManager>();
    if (manager == nullptr) return render::ShadingDetail::Medium;
    switch (manager->settings) {
        case GraphicsSettings::Low: return render::ShadingDetail::Low;
        case GraphicsSettings::Medium: return render::ShadingDetail::Medium;
        case GraphicsSettings::High: return render::ShadingDetail::High;
    }
    return render::ShadingDetail::Medium;
}

int zombies_in_view(const World& world) {
    int seen = 0;
    for (const Zombies* zombie : world.find_objects_of_type<Zombies>()) {
        const Renderer* body = zombie->game_object().get_component<Renderer>();
        if (body != nullptr && body->is_visible()) ++seen;
    }
    return seen;
}

std::optional<ControlKey> control_key_of(SDL_Keycode key) {
    switch (key) {
        case SDLK_w: case SDLK_UP: return ControlKey::Up;
        case SDLK_s: case SDLK_DOWN: return ControlKey::Down;
        case SDLK_a: case SDLK_LEFT: return ControlKey::Left;
        case SDLK_d: case SDLK_RIGHT: return ControlKey::Right;
        case SDLK_ESCAPE: return ControlKey::Escape;
        default: return std::nullopt;
    }
}

std::filesystem::path picture_file(const std::filesystem::path& screenshot, const std::vector<double>& times,
                                   std::size_t index) {
    if (times.size() <= 1) return screenshot;
    std::ostringstream name;
    name << screenshot.stem().string() << "-" << times[index] << screenshot.extension().string();
    return screenshot.parent_path() / name.str();
}

}  // namespace

void choose_graphics_level(World& world, int level) {
    MenuScript* menu = world.find_object_of_type<MenuScript>();
    if (menu != nullptr && menu->settings && menu->settings->value() != level) menu->settings->set_value(level);
}

WindowLoop::WindowLoop(GameWindow& window, GameSession& session, WindowAdvertising& adverts, const LoopSetup& setup,
                       render::WorldLooks looks)
    : window_(window),
      session_(session),
      adverts_(adverts),
      setup_(setup),
      figures_(setup.figures ? std::make_unique<render::FigurePainter>(setup.figures) : nullptr),
      painter_(std::move(looks)),
      pictures_(setup.figures ? std::make_unique<render::PictureShelf>(setup.figures, setup.pictures, picture_side)
                              : nullptr),
      marks_(session, setup.trace),
      pace_(setup.screenshot.has_value()) {
    if (figures_) painter_.add_layer(*figures_);
    Input& input = session_.world().system<InputSystem>()->input();
    if (replaying()) {
        show_replay_state();
    } else if (setup_.autopilot) {
        install_autopilot(session_.world());
    } else {
        provider_ = &input.use_provider<DesktopInputProvider>(controls_);
    }
}

WindowLoop::~WindowLoop() {
    // SDL must still be running here, so the window has to outlive the loop.
    if (controller_ != nullptr) SDL_GameControllerClose(controller_);
}

int WindowLoop::run() {
    VirtualFrameSource fixed;
    RealFrameSource real;
    // Fixed frames make game time independent of how fast the machine draws; otherwise the frames
    // follow real time.
    FrameSource& frames = setup_.fixed_frames ? static_cast<FrameSource&>(fixed) : static_cast<FrameSource&>(real);
    while (step(frames.next_frame_seconds())) {
    }
    return exit_code_;
}

bool WindowLoop::step(double seconds) {
    loop_seconds_ += seconds;
    canvas_ = render::canvas_for_window(window_.width(), window_.height());
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) handle(event);
    if (!running_) return false;
    read_controller();
    aim_at_pointer();
    const auto game_start = std::chrono::steady_clock::now();
    run_game(seconds);
    painter_.follow_effects(session_.world());
    const auto draw_start = std::chrono::steady_clock::now();
    game_ms_ = std::chrono::duration<double, std::milli>(draw_start - game_start).count();
    placed_ = render::place_widgets(session_.world(), canvas_);
    widget_pass_ms_ =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - draw_start).count();
    if (!worth_drawing()) return true;
    paint();
    while (running_ && screenshot_due()) {
        take_screenshot();
        if (++pictures_taken_ == setup_.screenshot_after.size()) running_ = false;
    }
    window_.present();
    draw_ms_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - draw_start).count();
    ++frames_drawn_;
    return running_;
}

// On its way to a screenshot the loop draws one frame in so many, and every
// frame of the last second: the picture is the same, and a test gets it in
// a fraction of the time.
bool WindowLoop::worth_drawing() const {
    if (!setup_.screenshot) return true;
    const double time = setup_.screenshot_on_loop_time ? loop_seconds_ : session_.world().clock().time();
    return screenshot_due() || time >= next_picture_time() - 1.0 ||
           session_.world().clock().frame_count() % frames_per_drawing_on_the_way == 0;
}

void WindowLoop::take_screenshot() {
    const std::filesystem::path file = picture_file(*setup_.screenshot, setup_.screenshot_after, pictures_taken_);
    const std::string problem = render::write_window_png(file, window_.width(), window_.height());
    if (!problem.empty()) {
        std::cerr << "zombie-waves play: " << problem << "\n";
        exit_code_ = 1;
        running_ = false;
        return;
    }
    // What the picture shows, for the people and tests that look at it.
    const World& world = session_.world();
    std::cout << "zombie-waves play: wrote " << file.string() << " (" << window_.width() << "x"
              << window_.height() << ") after " << world.clock().time() << " game seconds: "
              << (session_.in_game() ? "round" : "menu") << ", wave " << ZombiePoolTest::wave_count << ", "
              << zombies_in_view(world) << " zombies in view, " << counts_.shapes << " shapes, "
              << counts_.particles << " particles and " << counts_.tracers << " tracers drawn\n";
}

void WindowLoop::run_game(double seconds) {
    if (replaying()) {
        pace_.run(session_, *setup_.replay, seconds);
        show_replay_state();
        return;
    }
    // The game stands still behind an advert, as it would behind a real one.
    adverts_.advance(seconds);
    if (adverts_.showing() || card_.showing()) return;
    if (provider_ != nullptr) provider_->set_frame_seconds(static_cast<float>(seconds));
    marks_.before_frame();
    session_.run_frame(seconds);
    marks_.after_frame();
    const int scene = session_.world().active_scene();
    if (scene != scene_seen_) {
        controls_.let_go_of_everything();
        damage_marks_.forget();
        behind_warning_.forget();
        scene_loaded();
        scene_seen_ = scene;
        menu_seconds_ = 0.0;
        if (setup_.lineup && session_.in_game()) {
            session_.world().create_object("Lineup stage").add_component<LineupStage>().only_kind = setup_.lineup_kind;
        }
    }
    if (const PlayerMove* player = player_in_round()) {
        if (damage_marks_.watch(session_.world(), *player, seconds)) {
            play_sound(AudioClip{"hurt", hurt_sound_seconds}, hurt_sound_volume);
        }
        warn_of_zombies_behind(*player, seconds);
    }
    if (setup_.graphics && !session_.in_game()) choose_graphics_level(session_.world(), *setup_.graphics);
    if (setup_.lineup && !session_.in_game() && scene_seen_ >= 0) session_.start_round();
    if (setup_.autopilot && !session_.in_game()) {
        menu_seconds_ += seconds;
        if (menu_seconds_ >= autopilot_menu_seconds) {
            session_.start_round();
            marks_.after_frame();
        }
    }
}

void WindowLoop::paint() {
    const render::Viewport viewport{window_.width(), window_.height()};
    painter_.set_detail(chosen_detail(session_.world()));
    counts_ = painter_.paint(session_.world(), viewport);
    if (figures_) counts_.figures = figures_->scene().instance_count();
    if (!setup_.hud) return;
    const auto overlay_start = std::chrono::steady_clock::now();
    window_.begin_overlay_frame();
    render::OverlayCanvas canvas = overlay_.begin(viewport);
    // Under the HUD: a shot that meets a wall far up the picture must not
    // put its mark over the wave's name.
    paint_ring_round_the_player(canvas);
    paint_crosshair(canvas);
    render::paint_widgets(shown_widgets(), controls_.widget_pointer(), canvas_, canvas,
                          pictures_ ? &pictures_->book() : nullptr);
    if (session_.in_game() && !setup_.autopilot && !replaying() && controls_.sticks_shown()) {
        controls_.left_stick().paint(canvas, canvas_);
        controls_.right_stick().paint(canvas, canvas_);
    }
    if (session_.in_game()) paint_blood_edges(session_.world(), canvas, canvas_);
    if (const PlayerMove* player = player_in_round(); player != nullptr && painter_.last_eye()) {
        damage_marks_.paint(canvas, canvas_, *painter_.last_eye(), player->transform().position());
    }
    adverts_.paint(canvas, canvas_);
    overlay_.end();
    overlay_ms_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - overlay_start).count();
}

// The window's own cues (a short cry with the game's hurt overlay, the
// warning of a zombie behind), while the game's sound is on.
void WindowLoop::play_sound(const AudioClip& clip, float volume) {
    AudioSystem* audio = session_.world().system<AudioSystem>();
    if (audio == nullptr || !GameManager::audio_in_game) return;
    audio->backend().start(clip, volume, false);
}

// Judged on the picture last shown, which is what the player could see; a
// stopped round (paused, choosing a perk) brings nobody nearer.
void WindowLoop::warn_of_zombies_behind(const PlayerMove& player, double seconds) {
    const std::optional<render::EyeView>& eye = painter_.last_eye();
    if (!eye || !player.PlayerIsAlive || session_.world().clock().time_scale() == 0.0f) return;
    const std::vector<NearbyZombie> nearby = zombies_near(session_.world(), *eye, player.transform().position());
    if (behind_warning_.watch(nearby, seconds)) {
        play_sound(AudioClip{"warning_behind", warning_sound_seconds}, warning_sound_volume);
    }
}

// The fire panel is a touch control: with a mouse or a controller it is
// there to be pressed (a click in the open view reaches it) but not shown.
std::vector<render::PlacedWidget> WindowLoop::shown_widgets() const {
    if (controls_.sticks_shown()) return placed_;
    std::vector<render::PlacedWidget> shown;
    for (const render::PlacedWidget& placed : placed_) {
        if (placed.object->get_component<TouchPanel>() == nullptr) shown.push_back(placed);
    }
    return shown;
}

// For the person at the window; the autopilot and a replay are watched, not played.
void WindowLoop::paint_ring_round_the_player(render::OverlayCanvas& canvas) const {
    const PlayerMove* player = player_in_round();
    const std::optional<render::EyeView>& eye = painter_.last_eye();
    if (player == nullptr || !eye || !player->PlayerIsAlive || setup_.autopilot || replaying()) return;
    paint_player_ring(canvas, canvas_, *eye, player->transform().position());
}

// Where the gun's shot would meet something, red over a zombie. Drawn
// while a live, running round is aimed with the mouse: not over the
// how-to-play card or an advert, behind which nothing can be shot.
void WindowLoop::paint_crosshair(render::OverlayCanvas& canvas) const {
    const PlayerMove* player = player_in_round();
    const std::optional<render::EyeView>& eye = painter_.last_eye();
    if (player == nullptr || !eye || setup_.autopilot || replaying() || controls_.device() != InputDevice::Mouse) {
        return;
    }
    if (card_.showing() || adverts_.showing()) return;
    if (!player->PlayerIsAlive || session_.world().clock().time_scale() == 0.0f) return;
    const Crosshair crosshair = crosshair_of(session_.world(), *player, pointed_);
    const std::optional<Vector2> share = render::screen_share_of(*eye, crosshair.point);
    if (!share) return;
    const Vector2 at{canvas_.x + share->x * canvas_.width, canvas_.y + share->y * canvas_.height};
    render::paint_crosshair(canvas, at, crosshair.on_zombie);
}

double WindowLoop::next_picture_time() const {
    const std::vector<double>& times = setup_.screenshot_after;
    return pictures_taken_ < times.size() ? times[pictures_taken_] : times.back();
}

bool WindowLoop::screenshot_due() const {
    if (!setup_.screenshot || pictures_taken_ >= setup_.screenshot_after.size()) return false;
    const double due = next_picture_time();
    if (setup_.screenshot_on_loop_time) return loop_seconds_ >= due;
    const Clock& clock = session_.world().clock();
    return clock.time() >= due || loop_seconds_ >= due * screenshot_loop_time_factor + screenshot_loop_time_margin;
}

// Mouse events come in window units, which on a high-density display differ from drawable pixels,
// hence SDL_GetWindowSize() and not window_.width(). In a window 1280 wide with a canvas 1920
// wide, x 640 becomes 960. A window without size gives the origin instead of a division by zero.
Vector2 WindowLoop::to_canvas(float window_x, float window_y) const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_.sdl(), &w, &h);
    if (w <= 0 || h <= 0) return {};
    return Vector2{window_x / static_cast<float>(w) * canvas_.width, window_y / static_cast<float>(h) * canvas_.height};
}

DesktopControls::Scene WindowLoop::scene() const {
    return DesktopControls::Scene{placed_, canvas_, session_.in_game() && !setup_.autopilot};
}

// The first round a store plays opens with the how-to-play card, and the
// menu's Controls button shows it again. The autopilot needs no card.
void WindowLoop::scene_loaded() {
    if (setup_.autopilot) return;
    card_.scene_loaded(session_.world());
    if (session_.in_game()) {
        const bool was_showing = card_.showing();
        card_.round_started(session_.store());
        note_card_opened(was_showing);
        return;
    }
    // The settings panel, and the button on it, start switched off.
    for (GameObject* object : session_.world().objects()) {
        Button* button = object->name() == "Controls button" ? object->get_component<Button>() : nullptr;
        if (button != nullptr) {
            button->on_click.add([this] {
                const bool was_showing = card_.showing();
                card_.show();
                note_card_opened(was_showing);
            });
        }
    }
}

// The card is the window's own, so a recording keeps its opening and closing.
void WindowLoop::note_card_opened(bool was_showing) {
    if (!was_showing && card_.showing()) session_.mark(tape_note(SessionNote::HowToPlayShown));
}

bool WindowLoop::close_card() {
    if (!card_.close(session_.store())) return false;
    session_.mark(tape_note(SessionNote::HowToPlayClosed));
    return true;
}

PlayerMove* WindowLoop::player_in_round() const {
    if (!session_.in_game()) return nullptr;
    return session_.world().find_object_of_type<PlayerMove>();
}

// Before the frame's input is sampled: how far the gun is off the point
// under the pointer, worked out from the picture last shown.
void WindowLoop::aim_at_pointer() {
    std::optional<PointerAim> aim;
    pointed_.reset();
    const PlayerMove* player = provider_ != nullptr ? player_in_round() : nullptr;
    const std::optional<render::EyeView>& eye = painter_.last_eye();
    if (player != nullptr && player->PlayerIsAlive && eye && pointer_at_ && canvas_.width > 0.0f) {
        const Vector2 share{pointer_at_->x / canvas_.width, pointer_at_->y / canvas_.height};
        pointed_ = pointed_point(session_.world(), *eye, share, *player);
        if (pointed_) aim = aim_at(*player, *pointed_);
    }
    controls_.pointer_aim(aim);
}

void WindowLoop::handle(const SDL_Event& event) {
    // A replay's input is the recording's: the window only steers the showing.
    if (replaying()) {
        if (event.type == SDL_QUIT) running_ = false;
        if (event.type == SDL_KEYDOWN && event.key.repeat == 0) handle_replay_key(event);
        return;
    }
    switch (event.type) {
        case SDL_QUIT: quit(); break;
        case SDL_WINDOWEVENT: handle_window(event); break;
        case SDL_KEYDOWN: handle_key(event, true); break;
        case SDL_KEYUP: handle_key(event, false); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) break;  // the finger events carry it
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            const Vector2 at = to_canvas(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            pointer_at_ = at;
            if (event.button.button == SDL_BUTTON_LEFT) {
                if (down && (adverts_.press(canvas_, at) || close_card())) break;
                if (down) controls_.pointer_down(scene(), mouse_pointer, at);
                else controls_.pointer_up(scene(), mouse_pointer, at);
            }
            break;
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            pointer_at_ = to_canvas(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            controls_.pointer_move(scene(), mouse_pointer, *pointer_at_);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            const Vector2 at{event.tfinger.x * canvas_.width, event.tfinger.y * canvas_.height};
            const auto finger = static_cast<render::PointerId>(event.tfinger.fingerId);
            if (event.type == SDL_FINGERDOWN) {
                if (!adverts_.press(canvas_, at) && !close_card()) {
                    controls_.pointer_down(scene(), finger, at);
                }
            } else if (event.type == SDL_FINGERUP) {
                controls_.pointer_up(scene(), finger, at);
            } else {
                controls_.pointer_move(scene(), finger, at);
            }
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            if (controller_ == nullptr) controller_ = SDL_GameControllerOpen(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (controller_ != nullptr &&
                SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_)) == event.cdevice.which) {
                SDL_GameControllerClose(controller_);
                controller_ = nullptr;
                controls_.controller(scene(), ControllerState{});
            }
            break;
        default: break;
    }
}

void WindowLoop::handle_key(const SDL_Event& event, bool down) {
    const SDL_Keycode key = event.key.keysym.sym;
    const bool alt_enter = key == SDLK_RETURN && (event.key.keysym.mod & KMOD_ALT) != 0;
    if (down && event.key.repeat == 0 && (key == SDLK_F11 || alt_enter)) {
        window_.toggle_fullscreen();
        return;
    }
    if (event.key.repeat != 0) return;
    if (down && close_card()) return;
    if (const std::optional<ControlKey> control = control_key_of(key)) controls_.key(*control, down);
}

void WindowLoop::handle_replay_key(const SDL_Event& event) {
    const SDL_Keycode key = event.key.keysym.sym;
    if (key == SDLK_ESCAPE) running_ = false;
    if (key == SDLK_SPACE) pace_.toggle_pause();
    if (key == SDLK_PERIOD) pace_.step();
    if (key >= SDLK_1 && key <= SDLK_4) pace_.set_speed(static_cast<int>(key - SDLK_1));
    if (key == SDLK_F11) window_.toggle_fullscreen();
}

// The window's title says how the replay goes (and why it stopped, if the
// game left the recording).
void WindowLoop::show_replay_state() {
    std::string state = pace_.state();
    if (!setup_.replay->problem().empty()) state = setup_.replay->problem();
    if (state == replay_state_) return;
    replay_state_ = state;
    SDL_SetWindowTitle(window_.sdl(), ("zombie-waves: " + state).c_str());
}

void WindowLoop::handle_window(const SDL_Event& event) {
    if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        controls_.let_go_of_everything();
        pause_round_on_focus_loss();
        session_.world().set_application_focus(false);
    } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        session_.world().set_application_focus(true);
    } else if (event.window.event == SDL_WINDOWEVENT_LEAVE) {
        pointer_at_.reset();
    }
}

// A round nobody watches stops as Esc stops it, through the input layer as
// the key itself would, so a recording of the round sees the same press.
// Coming back leaves it paused; a round already paused, or stopped for the
// perk chooser or a death, is left as it is.
void WindowLoop::pause_round_on_focus_loss() {
    const PlayerMove* player = provider_ != nullptr ? player_in_round() : nullptr;
    if (player == nullptr || !player->PlayerIsAlive || player->pause_ || player->is_perks_selected) return;
    controls_.tap_escape();
}

void WindowLoop::read_controller() {
    if (controller_ == nullptr) return;
    auto axis = [this](SDL_GameControllerAxis which) {
        return static_cast<float>(SDL_GameControllerGetAxis(controller_, which)) / controller_axis_range;
    };
    ControllerState state;
    // SDL's stick y grows downwards; negating it gives the +y up that the on-screen sticks use.
    state.left_stick = Vector2{axis(SDL_CONTROLLER_AXIS_LEFTX), -axis(SDL_CONTROLLER_AXIS_LEFTY)};
    state.right_stick = Vector2{axis(SDL_CONTROLLER_AXIS_RIGHTX), -axis(SDL_CONTROLLER_AXIS_RIGHTY)};
    // The trigger counts as pulled from a raw value of 16384, just over half its travel.
    state.fire = axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > 0.5f;
    controls_.controller(scene(), state);
    const bool start = SDL_GameControllerGetButton(controller_, SDL_CONTROLLER_BUTTON_START) != 0;
    // The start button acts as Escape and is passed on only when it changes, since this runs every
    // frame.
    if (start != controller_start_) controls_.key(ControlKey::Escape, start);
    controller_start_ = start;
}

// Closing the window is the last loss of focus: the game saves what it
// saves then, before the session goes.
void WindowLoop::quit() {
    session_.world().quit_application();
    running_ = false;
}

}  // namespace zw::app
