// Reads the game's screens as a player would: the window under a virtual X
// server with Mesa's software OpenGL writes a picture of each stage, and
// Tesseract (Debian's tesseract-ocr) reads the words in it. The menu's
// buttons, the wave and every weapon's name are found where they belong, and
// no word drawn is an object's name. Without xvfb-run or tesseract the test
// fails: scripts/setup installs both.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "support/command_run.h"
#include "support/xvfb.h"

namespace {

constexpr int width = 1280;
constexpr int height = 720;

using zw::testing::CommandRun;
using zw::testing::run;

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Our words are light on coloured buttons and on the arena; Tesseract reads
// dark letters on white best. Light, unsaturated pixels become black and
// everything else white, at twice the size.
bool write_for_reading(const std::filesystem::path& picture, const std::filesystem::path& out) {
    int w = 0, h = 0, channels = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> pixels(stbi_load(picture.string().c_str(), &w, &h, &channels, 3),
                                                           stbi_image_free);
    if (!pixels) return false;
    std::vector<unsigned char> ink(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < 2 * h; ++y) {
        for (int x = 0; x < 2 * w; ++x) {
            const unsigned char* p = pixels.get() + (static_cast<std::size_t>(y / 2) * w + x / 2) * 3;
            const int lightest = std::max({p[0], p[1], p[2]}), darkest = std::min({p[0], p[1], p[2]});
            const bool letter = darkest > 200 && lightest - darkest < 40;
            ink[static_cast<std::size_t>(y) * 2 * w + x] = letter ? 0 : 255;
        }
    }
    return stbi_write_png(out.string().c_str(), 2 * w, 2 * h, 1, ink.data(), 2 * w) != 0;
}

// A word Tesseract read, where it lies (its box's centre as shares of the
// picture) and which line it is on.
struct Word {
    std::string text;
    double x = 0.0;
    double y = 0.0;
    std::string line;
};

std::vector<Word> read_words(const std::filesystem::path& picture) {
    const std::filesystem::path inked = picture.string() + ".ink.png";
    if (!write_for_reading(picture, inked)) return {};
    const CommandRun read = run("tesseract '" + inked.string() + "' - tsv 2>/dev/null");
    std::vector<Word> words;
    std::stringstream rows(read.output);
    std::string row;
    std::getline(rows, row);  // the heading
    while (std::getline(rows, row)) {
        std::stringstream cells(row);
        std::vector<std::string> cell;
        for (std::string one; std::getline(cells, one, '\t');) cell.push_back(one);
        if (cell.size() < 12 || cell[11].empty() || cell[0] != "5") continue;
        const double left = std::stod(cell[6]), top = std::stod(cell[7]);
        const double w = std::stod(cell[8]), h = std::stod(cell[9]);
        words.push_back(Word{cell[11], (left + w / 2) / (2 * width), (top + h / 2) / (2 * height),
                             cell[2] + "." + cell[3] + "." + cell[4]});
    }
    return words;
}

// The words of `phrase`, one after another on one line; the first word's place.
const Word* find_phrase(const std::vector<Word>& words, const std::string& phrase) {
    std::vector<std::string> wanted;
    std::stringstream parts(lower(phrase));
    for (std::string part; parts >> part;) wanted.push_back(part);
    for (std::size_t i = 0; i + wanted.size() <= words.size(); ++i) {
        bool all = true;
        for (std::size_t k = 0; k < wanted.size() && all; ++k) {
            all = lower(words[i + k].text).find(wanted[k]) != std::string::npos && words[i + k].line == words[i].line;
        }
        if (all) return &words[i];
    }
    return nullptr;
}

class ScreenWords : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(run("command -v xvfb-run >/dev/null && command -v tesseract >/dev/null").status, 0)
            << "xvfb-run or tesseract is not installed; scripts/setup installs xvfb and tesseract-ocr";
        folder = std::filesystem::temp_directory_path() /
                 ("zw-ocr-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder / "data");
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::vector<Word> words_of(const std::string& stage, double after = 1.5) {
        const std::filesystem::path picture = folder / (stage + ".png");
        const std::filesystem::path data = folder / ("data-" + stage);
        std::filesystem::create_directories(data);
        const CommandRun play = run("ASAN_OPTIONS=detect_leaks=0 LIBGL_ALWAYS_SOFTWARE=1 " + zw::testing::xvfb_run(width, height) + " " +
                                    ZW_GAME_EXECUTABLE + " play --data-dir '" + data.string() + "' --stage " + stage +
                                    " --screenshot '" + picture.string() + "' --after " + std::to_string(after) +
                                    " 2>&1");
        EXPECT_EQ(play.status, 0) << play.output;
        std::vector<Word> words = read_words(picture);
        for (const Word& word : words) {
            const std::string text = lower(word.text);
            EXPECT_EQ(text.find('_'), std::string::npos) << stage << ": \"" << word.text << "\"";
            for (const char* name : {"button", "panel", "lot", "tab", "automat", "closed", "caption"}) {
                EXPECT_NE(text, name) << stage << " shows an object's name: \"" << word.text << "\"";
            }
        }
        return words;
    }

    std::filesystem::path folder;
};

TEST_F(ScreenWords, TheMenuSaysPlayAtTheBottomAndShopAtTheLeft) {
    const std::vector<Word> words = words_of("menu");
    const Word* play = find_phrase(words, "Play");
    ASSERT_NE(play, nullptr) << "no Play on the menu";
    EXPECT_GT(play->y, 0.6);
    const Word* shop = find_phrase(words, "Shop");
    ASSERT_NE(shop, nullptr) << "no Shop on the menu";
    EXPECT_LT(shop->x, 0.35);
}

TEST_F(ScreenWords, TheShopNamesEveryWeaponInItsList) {
    const std::vector<Word> words = words_of("shop-weapons");
    for (const char* name :
         {"Pistol", "Assault rifle", "Shotgun", "Twin uzis", "Flamethrower", "Minigun", "Rocket launcher"}) {
        const Word* found = find_phrase(words, name);
        ASSERT_NE(found, nullptr) << name << " is not in the shop";
        EXPECT_LT(found->x, 0.5) << name << " lies outside the list";
    }
}

TEST_F(ScreenWords, TheRoundShowsTheWaveAtTheTop) {
    const std::vector<Word> words = words_of("wave1", 6.0);
    const Word* wave = find_phrase(words, "Wave");
    ASSERT_NE(wave, nullptr) << "no Wave in the round";
    EXPECT_LT(wave->y, 0.2);
}

}  // namespace
