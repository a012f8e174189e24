// The words of the front end: the shipped table covers every widget of both
// scenes that shows words, and a table that misses one, names a widget that
// does not exist or is malformed is refused at load with its place.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/game_session.h"
#include "engine/content/content_folder.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/widget_words.h"
#include "scenes/game_assets.h"
#include "scenes/game_content.h"
#include "scenes/text_table.h"
#include "scenes/worded_widgets.h"

namespace zw {
namespace {

// The widget list that read() checks a table against. It holds one plain path and one whose name
// ends in a number, so an accepted table needs an entry for both, the second through a "#" row.
const std::vector<std::string> two_widgets{"Main menu/Start button", "Perk chooser/Perks/Perk button 1/Caption"};

// The name given here comes back at the start of every expected problem below, as in "en.json:
// /widgets: ...".
TextTableLoad read(const std::string& text) { return read_text_table(text, "en.json", two_widgets); }

// The table's "#" row is looked up as Perk button 3, although two_widgets lists only button 1. So
// find() matches by row, and a lookup is not limited to the paths used in the check at load.
TEST(TextTable, ReadsLabelsValuesHintsAndIconsAndFindsARowByItsNumberSign) {
    const TextTableLoad load = read(R"({"widgets": {
        "Main menu/Start button": {"label": "Play", "icon": "play", "hint": "Start a round"},
        "Perk chooser/Perks/Perk button #/Caption": {"value": "{}"}}})");
    // An ASSERT, because the lines below go through load.table; on failure it prints the reader's
    // own reason.
    ASSERT_TRUE(load.table) << load.problem;
    const TextEntry* play = load.table->find("Main menu/Start button");
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->label, "Play");
    EXPECT_EQ(play->hint, "Start a round");
    EXPECT_EQ(play->icon, Icon::Play);
    const TextEntry* perk = load.table->find("Perk chooser/Perks/Perk button 3/Caption");
    ASSERT_NE(perk, nullptr);
    EXPECT_EQ(perk->value, "{}");
}

// One refused table. The name becomes part of the test's name, so it may hold only letters, digits
// and underscores. The problem is the whole message, not a part of it.
struct Refused {
    const char* name;
    const char* text;
    const char* problem;
};

class TextTableRefuses : public ::testing::TestWithParam<Refused> {};

// The message is compared in full, so a new icon or a changed wording in the reader has to be
// followed here.
TEST_P(TextTableRefuses, WithTheFileAndPlace) {
    const TextTableLoad load = read(GetParam().text);
    EXPECT_FALSE(load.table);
    EXPECT_EQ(load.problem, GetParam().problem);
}

// In the place, "~1" is the JSON Pointer escape for a slash inside a key, so "Main menu~1Start
// button" is one key and not two levels. The last four tables also lack the perk entry, yet their
// expected problem lies inside the button's entry: such problems are reported ahead of a missing
// widget.
INSTANTIATE_TEST_SUITE_P(
    Tables, TextTableRefuses,
    ::testing::Values(
        Refused{"AWidgetWithoutAnEntry",
                R"({"widgets": {"Perk chooser/Perks/Perk button #/Caption": {"value": "{}"}}})",
                "en.json: /widgets: no entry for \"Main menu/Start button\", a widget that shows words"},
        Refused{"AnEntryForNoWidget",
                R"({"widgets": {"Main menu/Start button": {"label": "Play"}, "Main menu/Start buton": {"label": "x"},
                    "Perk chooser/Perks/Perk button #/Caption": {"value": "{}"}}})",
                "en.json: /widgets/Main menu~1Start buton: names no widget that shows words"},
        Refused{"AnEntryWithoutWords",
                R"({"widgets": {"Main menu/Start button": {"hint": "only a hint"}}})",
                "en.json: /widgets/Main menu~1Start button: needs a label, a value or an icon"},
        Refused{"AnUnknownIcon", R"({"widgets": {"Main menu/Start button": {"label": "Play", "icon": "rocket"}}})",
                "en.json: /widgets/Main menu~1Start button/icon: is none of coin, heart, shield, bolt, fire, gear, "
                "cart, gift, play, pause, sound_on, sound_off, close, star, skull, arrow_up, film, crosshair, "
                "trophy, home, info"},
        Refused{"AnUnknownMark", R"({"widgets": {"Main menu/Start button": {"value": "Wave {wave}"}}})",
                "en.json: /widgets/Main menu~1Start button/value: may hold only {}, {current} and {maximum}"},
        Refused{"AnUnknownField", R"({"widgets": {"Main menu/Start button": {"labl": "Play"}}})",
                "en.json: /widgets/Main menu~1Start button/labl: unknown field"}),
    [](const ::testing::TestParamInfo<Refused>& param_info) { return std::string(param_info.param.name); });

// Several digits give one sign, as "Weapon lot 12" becomes "Weapon lot #", and a number is also
// replaced when its name stands in the middle of the path. A path without numbers comes back
// unchanged.
TEST(TextTable, RowPathsPutANumberSignForTheNumberAtTheEndOfEachName) {
    EXPECT_EQ(row_path("Perk chooser/Perks/Perk button 2/Caption"), "Perk chooser/Perks/Perk button #/Caption");
    EXPECT_EQ(row_path("Shop/Weapon lots/Weapon lot 12"), "Shop/Weapon lots/Weapon lot #");
    EXPECT_EQ(row_path("Main menu/Start button"), "Main menu/Start button");
    EXPECT_EQ(row_path("Sky light 0"), "Sky light #");
}

// Every widget that shows words in the built scenes carries words from the
// table, and is one the list of worded widgets knows, so that list (which
// the table is checked against at load) cannot fall behind the builders.
std::string path_of(const GameObject& object) {
    // Built from the object outwards, each parent put in front: "Caption", then "Perk button
    // 1/Caption", up to the root.
    std::string path = object.name();
    for (const Transform* t = object.transform().parent(); t != nullptr; t = t->parent()) {
        path = t->game_object().name() + "/" + path;
    }
    return path;
}

// Looks at direct children only; a Text further down does not count as a caption.
bool has_caption(const GameObject& object) {
    for (const Transform* child : object.transform().children()) {
        if (child->game_object().get_component<Text>() != nullptr) return true;
    }
    return false;
}

// A button whose caption child carries its words shows none of its own.
bool shows_words(const GameObject& object) {
    // Asked before the other components, so for a button the caption alone decides.
    if (object.get_component<Button>() != nullptr) return !has_caption(object);
    return object.get_component<Text>() || object.get_component<Toggle>() || object.get_component<Slider>() ||
           object.get_component<Dropdown>() || object.get_component<ProgressBar>();
}

void expect_every_worded_widget_has_words(const World& world) {
    // Unlike the table, this list is searched for the exact path with its numbers, so each
    // numbered widget of a row must be in it.
    const std::vector<std::string>& known = worded_widget_paths();
    int checked = 0;
    for (const GameObject* object : world.objects()) {
        if (!shows_words(*object)) continue;
        ++checked;
        const std::string path = path_of(*object);
        EXPECT_NE(object->get_component<WidgetWords>(), nullptr) << path << " shows words but has none";
        EXPECT_NE(std::find(known.begin(), known.end(), path), known.end()) << path << " is not a known worded widget";
    }
    // Without a lower bound the loop would also pass in a world where it found nothing to check.
    EXPECT_GT(checked, 10);
}

// The same check runs twice on one session, before and after start_round(), each time after half a
// second of frames so that objects set up while running are included.
TEST(TextTable, EveryWidgetOfBothScenesThatShowsWordsHasThemFromTheTable) {
    const GameAssetsLoad load = load_game_assets(default_content_folder());
    ASSERT_TRUE(load.assets) << load.problem;
    app::GameSession session(load.assets, app::SessionSetup{});
    session.world().run_seconds(0.5f);
    expect_every_worded_widget_has_words(session.world());
    ASSERT_TRUE(session.start_round());
    session.world().run_seconds(0.5f);
    expect_every_worded_widget_has_words(session.world());
}

}  // namespace
}  // namespace zw
