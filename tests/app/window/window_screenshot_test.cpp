// Plays the game in a real window under a virtual X server with Mesa's
// software OpenGL and looks at the pictures it writes. Without xvfb-run the
// test fails: a front end nobody has looked at must not pass quietly.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "support/command_run.h"
#include "support/xvfb.h"

namespace {

constexpr int window_width = 640;
constexpr int window_height = 360;

bool on_path(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path != nullptr ? path : "");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        std::error_code ignored;
        if (!folder.empty() && std::filesystem::exists(std::filesystem::path(folder) / program, ignored)) return true;
    }
    return false;
}

using zw::testing::CommandRun;
using zw::testing::run;

struct Picture {
    int width = 0;
    int height = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> pixels{nullptr, stbi_image_free};

    // Colours told apart at 5 bits a channel, so that dithering and
    // blending noise do not count as colours of their own.
    std::size_t colours_in(double left, double top, double right, double bottom) const {
        std::set<unsigned> seen;
        for (int y = static_cast<int>(top * height); y < static_cast<int>(bottom * height); ++y) {
            for (int x = static_cast<int>(left * width); x < static_cast<int>(right * width); ++x) {
                const unsigned char* p = pixels.get() + (static_cast<std::size_t>(y) * width + x) * 3;
                seen.insert((p[0] >> 3u) << 10u | (p[1] >> 3u) << 5u | (p[2] >> 3u));
            }
        }
        return seen.size();
    }

    // How much greener than red or blue a small square round (x, y) is, on
    // average: a toxic puddle's sludge is far greener than the ground.
    double greenness_at(double x, double y) const {
        constexpr double half = 0.02;
        double sum = 0.0;
        int count = 0;
        for (int row = static_cast<int>((y - half) * height); row < static_cast<int>((y + half) * height); ++row) {
            for (int column = static_cast<int>((x - half) * width); column < static_cast<int>((x + half) * width);
                 ++column) {
                const unsigned char* p = pixels.get() + (static_cast<std::size_t>(row) * width + column) * 3;
                sum += static_cast<double>(p[1]) - std::max(p[0], p[2]);
                ++count;
            }
        }
        return count > 0 ? sum / count : 0.0;
    }
};

Picture load(const std::filesystem::path& file) {
    Picture picture;
    int channels = 0;
    picture.pixels.reset(stbi_load(file.string().c_str(), &picture.width, &picture.height, &channels, 3));
    return picture;
}

class WindowScreenshot : public ::testing::Test {
protected:
    void SetUp() override {
        // A folder of its own: each test runs in a process of its own, and two
        // started in the same moment drew the same time-seeded name and shared
        // a save folder, which the second then found in use.
        std::string name = (std::filesystem::temp_directory_path() / "zw-window-XXXXXX").string();
        ASSERT_NE(mkdtemp(name.data()), nullptr) << "cannot make a folder in " << std::filesystem::temp_directory_path();
        folder = name;
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    // `who`: the autopilot plays, or (--lineup) nobody does, in a round of its own.
    CommandRun play(const std::string& picture, double after, const std::string& who = "--autopilot") const {
        // Mesa and the X libraries keep allocations until exit; our own code
        // is checked for leaks by every other test.
        const std::string command =
            "ASAN_OPTIONS=detect_leaks=0 LIBGL_ALWAYS_SOFTWARE=1 timeout 120 " + zw::testing::xvfb_run(1280, 720) +
            " '" + std::string(ZW_GAME_EXECUTABLE) + "' play " + who + " --width " + std::to_string(window_width) +
            " --height " + std::to_string(window_height) + " --screenshot '" + (folder / picture).string() +
            "' --after " + std::to_string(after) + " --data-dir '" + (folder / "save").string() + "' 2>&1";
        return run(command);
    }

    std::filesystem::path folder;
};

TEST_F(WindowScreenshot, TheMenuAndARoundAtWaveTwoAreDrawnInTheWindow) {
    ASSERT_TRUE(on_path("xvfb-run")) << "xvfb-run is not installed; scripts/setup installs xvfb and xauth";

    const CommandRun menu = play("menu.png", 0.5);
    ASSERT_EQ(menu.status, 0) << menu.output;
    EXPECT_NE(menu.output.find(": menu,"), std::string::npos) << menu.output;
    const Picture menu_picture = load(folder / "menu.png");
    ASSERT_NE(menu_picture.pixels, nullptr);
    EXPECT_EQ(menu_picture.width, window_width);
    EXPECT_EQ(menu_picture.height, window_height);
    EXPECT_GE(menu_picture.colours_in(0, 0, 1, 1), 3u) << "the menu is blank";

    const CommandRun round = play("round.png", 46.0);
    ASSERT_EQ(round.status, 0) << round.output;
    std::smatch found;
    ASSERT_TRUE(std::regex_search(round.output, found, std::regex(R"(: round, wave (\d+), (\d+) zombies in view)")))
        << round.output;
    EXPECT_GE(std::stoi(found[1]), 2) << round.output;
    EXPECT_GE(std::stoi(found[2]), 1) << round.output;
    const Picture picture = load(folder / "round.png");
    ASSERT_NE(picture.pixels, nullptr);
    EXPECT_EQ(picture.width, window_width);
    EXPECT_EQ(picture.height, window_height);
    // The health and experience bars, top left; the view of the arena, middle.
    EXPECT_GE(picture.colours_in(0.0, 0.0, 0.3, 0.15), 4u) << "the HUD bars are blank";
    EXPECT_GE(picture.colours_in(0.1, 0.2, 0.9, 0.8), 12u) << "the view of the arena is blank";
}

// A fresh store's first round waits behind the how-to-play card until the
// player closes it, and nobody does here: the game does not step at all, so
// the game clock stops too, and the picture must still come on the loop's
// own time (it used to wait for ever).
TEST_F(WindowScreenshot, TheFirstRoundsCardDoesNotKeepTheScreenshotFromBeingTaken) {
    ASSERT_TRUE(on_path("xvfb-run")) << "xvfb-run is not installed; scripts/setup installs xvfb and xauth";

    const CommandRun card = play("card.png", 1.0, "--lineup");
    ASSERT_EQ(card.status, 0) << card.output;
    std::smatch found;
    ASSERT_TRUE(std::regex_search(card.output, found, std::regex(R"(after ([0-9.e-]+) game seconds: round,)")))
        << card.output;
    EXPECT_LT(std::stod(found[1]), 0.5) << "the round ran on behind the card";
    const Picture picture = load(folder / "card.png");
    ASSERT_NE(picture.pixels, nullptr);
    EXPECT_EQ(picture.width, window_width);
    EXPECT_GE(picture.colours_in(0.3, 0.3, 0.7, 0.7), 3u) << "the card is blank";
}

// The exploder of the lineup bursts near the camera and leaves its puddle,
// a box 3 m square: the pool fades out before the box's edges, so where its
// square's far corners lie the ground shows, green only in the middle.
TEST_F(WindowScreenshot, AnExplodersPuddleIsARoundPoolWithoutItsBoxsCorners) {
    ASSERT_TRUE(on_path("xvfb-run")) << "xvfb-run is not installed; scripts/setup installs xvfb and xauth";

    // The store has seen the how-to-play card after a round of its own, so that it does not cover the lineup.
    const CommandRun seen = play("card-seen.png", 0.5, "--stage resurrection");
    ASSERT_EQ(seen.status, 0) << seen.output;
    const CommandRun burst = play("puddle.png", 11.0, "--lineup --kind Explosing");
    ASSERT_EQ(burst.status, 0) << burst.output;
    const Picture picture = load(folder / "puddle.png");
    ASSERT_NE(picture.pixels, nullptr);
    EXPECT_GT(picture.greenness_at(0.484, 0.75), 50.0) << "no puddle in the middle of the view";
    EXPECT_LT(picture.greenness_at(0.348, 0.611), 25.0) << "the puddle's far left corner shows";
    EXPECT_LT(picture.greenness_at(0.617, 0.6), 25.0) << "the puddle's far right corner shows";
    EXPECT_LT(picture.greenness_at(0.25, 0.9), 25.0) << "the puddle's near left edge shows";
    EXPECT_LT(picture.greenness_at(0.8, 0.9), 25.0) << "the puddle's near right edge shows";
}

}  // namespace
