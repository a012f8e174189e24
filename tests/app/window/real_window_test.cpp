// The window as a person uses it: a real window under a virtual X server
// with Mesa's software OpenGL, its mouse moved and clicked by xdotool,
// through SDL's own event queue. The outer test starts this same program
// under xvfb-run to run the inner ones, which are disabled elsewhere: they
// need the display. Without xvfb-run or xdotool the outer test fails: a
// mouse nobody has tried must not pass quietly.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/game_session.h"
#include "app/window/game_window.h"
#include "app/window/window_adverts.h"
#include "app/window/window_loop.h"
#include "manager/game_manager.h"
#include "manager/saved_keys.h"
#include "engine/storage/key_value_store.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/scene/world.h"
#include "engine/visibility/camera.h"
#include "player/player_move.h"
#include "render/eye_view.h"
#include "scenes/game_assets.h"
#include "weapons/guns.h"
#include "zombies/zombies.h"
#include "app/window/x11_window_id.h"
#include "support/command_run.h"
#include "support/xvfb.h"

namespace zw::app {
namespace {

constexpr int window_width = 1280;
constexpr int window_height = 720;
constexpr int screen_width = 1920;
constexpr int screen_height = 1080;
constexpr double frame = 1.0 / 60.0;

using zw::testing::CommandRun;
using zw::testing::run;

std::string this_program() {
    std::array<char, 4096> path{};
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
    return length > 0 ? std::string(path.data(), static_cast<std::size_t>(length)) : std::string();
}

TEST(RealWindow, TheMouseFocusAndFullScreenTestsPassInAWindowUnderXvfb) {
    ASSERT_EQ(run("command -v xvfb-run >/dev/null && command -v xdotool >/dev/null").status, 0)
        << "xvfb-run or xdotool is not installed; scripts/setup installs xvfb, xauth and xdotool";
    // Each in a process and on a screen of its own: a second window opened
    // by the same process after the first had closed was at times not on
    // X at all, so nothing could find or click it.
    struct Inner {
        const char* test;
        int screen_width;
        int screen_height;
    };
    // Full screen wants a screen larger than the window.
    for (const Inner& each : {Inner{"AClickOnAZombieInFrontOfThePlayerShootsIt", window_width, window_height},
                              Inner{"AClickOnAZombieBehindThePlayerTurnsThePlayerRoundAndShootsIt", window_width,
                                    window_height},
                              Inner{"LosingFocusPausesTheRoundAsEscDoesAndComingBackLeavesItPaused", window_width,
                                    window_height},
                              Inner{"F11WithoutAWindowManagerCoversTheScreenAndTheDrawingFillsTheWindow",
                                    screen_width, screen_height}}) {
        const std::string test = each.test;
        const CommandRun inner = run("ASAN_OPTIONS=detect_leaks=0 LIBGL_ALWAYS_SOFTWARE=1 " +
                                     zw::testing::xvfb_run(each.screen_width, each.screen_height) + " '" +
                                     this_program() +
                                     "' --gtest_also_run_disabled_tests --gtest_filter='DISABLED_InAWindow." + test +
                                     "' 2>&1");
        EXPECT_EQ(inner.status, 0) << inner.output;
        EXPECT_NE(inner.output.find("[  PASSED  ] 1 test."), std::string::npos) << inner.output;
    }
}

// A round in the window, the player unhurt by anything, with the first
// walker of the wave out.
class DISABLED_InAWindow : public ::testing::Test {
protected:
    void SetUp() override {
        std::string problem;
        WindowSetup setup;
        setup.width = window_width;
        setup.height = window_height;
        setup.vsync = false;
        window = GameWindow::open(setup, problem);
        ASSERT_NE(window, nullptr) << problem;
        const GameAssetsLoad load = load_game_assets(default_content_folder());
        ASSERT_TRUE(load.assets) << load.problem;
        SessionSetup session_setup;
        session_setup.advert_service = [this](SimulatedAdvertising::Poster poster) {
            auto service = std::make_unique<WindowAdvertising>(std::move(poster));
            adverts = service.get();
            return service;
        };
        session = std::make_unique<GameSession>(load.assets, session_setup);
        loop = std::make_unique<WindowLoop>(*window, *session, *adverts, LoopSetup{});
        steps(10);
        ASSERT_TRUE(session->start_round());
        player = session->world().find_object_of_type<PlayerMove>();
        ASSERT_NE(player, nullptr);
        player->HP_max = player->HP_current = 1.0e7f;
        close_the_first_rounds_card();
        // The weapon is drawn a moment into the round.
        while (session->world().clock().time() < 4.0) steps(1);
        ASSERT_FALSE(zombies().empty()) << "no zombie came";
        ASSERT_TRUE(player->now_gun_script) << "no weapon in hand";
        ASSERT_FALSE(zombies().empty()) << "no zombie came";
        // The window's own X id, from SDL: a search by title could take a
        // window of an earlier test that the server had not yet let go.
        window_id = zw::testing::x11_window_id(window->sdl());
        ASSERT_FALSE(window_id.empty()) << "SDL cannot tell the window's X id: " << SDL_GetError();
    }

    // A fresh store has never shown the how-to-play card: the first round
    // waits behind it until a key closes it, and closing it is remembered.
    void close_the_first_rounds_card() {
        steps(2);
        const double held = session->world().clock().time();
        steps(30);
        EXPECT_EQ(session->world().clock().time(), held) << "the round ran on behind the card";
        EXPECT_EQ(session->store().get_int(saved_keys::how_to_play_seen), 0);
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.keysym.sym = SDLK_SPACE;
        ASSERT_EQ(SDL_PushEvent(&key), 1);
        steps(2);
        EXPECT_EQ(session->store().get_int(saved_keys::how_to_play_seen), 1);
        EXPECT_GT(session->world().clock().time(), held);
    }

    std::vector<Zombies*> zombies() { return session->world().find_objects_of_type<Zombies>(); }
    void steps(int count) {
        for (int i = 0; i < count; ++i) ASSERT_TRUE(loop->step(frame));
    }
    void xdotool(const std::string& what) {
        const CommandRun done = run("xdotool " + what + " 2>&1");
        ASSERT_EQ(done.status, 0) << what << ": " << done.output;
    }

    // The window's size on the X server itself, as xdotool reads it.
    std::pair<int, int> size_on_x() {
        const CommandRun geometry = run("xdotool getwindowgeometry " + window_id + " 2>&1");
        int width = 0, height = 0;
        const std::size_t at = geometry.output.find("Geometry: ");
        if (at != std::string::npos) std::sscanf(geometry.output.c_str() + at, "Geometry: %dx%d", &width, &height);
        EXPECT_GT(width, 0) << geometry.output;
        return {width, height};
    }

    // Where a point of the world is on the window, as the camera shows it.
    std::pair<int, int> on_window(Vector3 point) {
        const Camera* camera = session->world().find_object_of_type<Camera>();
        const render::EyeView eye{camera->transform().position(), camera->transform().rotation(),
                                  camera->field_of_view, static_cast<float>(window_width) / window_height,
                                  camera->near_clip};
        const std::optional<Vector2> share = render::screen_share_of(eye, point);
        EXPECT_TRUE(share && share->x > 0.05f && share->x < 0.95f && share->y > 0.05f && share->y < 0.95f)
            << "the zombie is not on the screen";
        if (!share) return {0, 0};
        return {static_cast<int>(share->x * window_width), static_cast<int>(share->y * window_height)};
    }

    // Puts the first zombie `offset` from the player, points the mouse at
    // its body and holds the left button for a second.
    void click_on_a_zombie(Vector3 offset) {
        Zombies& zombie = *zombies().front();
        ASSERT_TRUE(zombie.game_object().get_component<NavMeshAgent>()->warp(player->transform().position() + offset));
        steps(1);
        const float health = zombie.HP_now;
        const auto [x, y] = on_window(zombie.transform().position() + Vector3{0.0f, 1.0f, 0.0f});
        xdotool("mousemove --window " + window_id + " " + std::to_string(x) + " " + std::to_string(y));
        steps(10);
        xdotool("mousedown 1");
        steps(60);
        xdotool("mouseup 1");
        steps(2);
        EXPECT_TRUE(zombie.HP_now < health || !zombie.game_object().active_self())
            << "the zombie was not shot: health " << zombie.HP_now << " of " << health;
    }

    std::unique_ptr<GameWindow> window;
    WindowAdvertising* adverts = nullptr;
    std::unique_ptr<GameSession> session;
    std::unique_ptr<WindowLoop> loop;
    PlayerMove* player = nullptr;
    std::string window_id;
};

TEST_F(DISABLED_InAWindow, AClickOnAZombieInFrontOfThePlayerShootsIt) {
    // The player starts facing north, up the picture.
    click_on_a_zombie(Vector3{3.0f, 0.0f, 7.0f});
}

TEST_F(DISABLED_InAWindow, AClickOnAZombieBehindThePlayerTurnsThePlayerRoundAndShootsIt) {
    const Vector3 forward = player->transform().forward();
    click_on_a_zombie(Vector3{-forward.x * 5.0f, 0.0f, -forward.z * 5.0f});
}

TEST_F(DISABLED_InAWindow, LosingFocusPausesTheRoundAsEscDoesAndComingBackLeavesItPaused) {
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.windowID = SDL_GetWindowID(window->sdl());
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    ASSERT_EQ(SDL_PushEvent(&lost), 1);
    steps(90);
    EXPECT_TRUE(player->pause_);
    const GameManager* manager = session->world().find_object_of_type<GameManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->game_is_paused);
    EXPECT_EQ(session->world().clock().time_scale(), 0.0f);

    SDL_Event gained = lost;
    gained.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    ASSERT_EQ(SDL_PushEvent(&gained), 1);
    steps(30);
    EXPECT_TRUE(player->pause_) << "coming back leaves the round paused";
    // A second loss of focus leaves a paused round paused.
    ASSERT_EQ(SDL_PushEvent(&lost), 1);
    steps(30);
    EXPECT_TRUE(player->pause_);
}

// Xvfb runs no window manager, so nobody grants SDL's request for full
// screen: the window must cover the screen by itself, and the picture (and
// the HUD laid out on it) must be drawn at the size the window really has.
TEST_F(DISABLED_InAWindow, F11WithoutAWindowManagerCoversTheScreenAndTheDrawingFillsTheWindow) {
    struct Press {
        const char* after;
        std::pair<int, int> size;
    };
    for (const Press& press : {Press{"the first F11", {screen_width, screen_height}},
                               Press{"the second F11", {window_width, window_height}}}) {
        xdotool("key --window " + window_id + " F11");
        steps(20);
        EXPECT_EQ(size_on_x(), press.size) << press.after;
        EXPECT_EQ(std::make_pair(window->width(), window->height()), press.size)
            << press.after << ": the picture is drawn at another size than the window's";
    }
}

}  // namespace
}  // namespace zw::app
