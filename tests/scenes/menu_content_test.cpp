/*
 * Checks read_menu_content against the shipped menu.json. One test reads the file unchanged and
 * looks at which lots start out bought. The other takes a table of cases, each of which spoils one
 * thing in a freshly parsed copy; the copy is dumped back to text, and the reader must return no
 * content and a problem that begins with the file name and the JSON pointer of the fault. The
 * cases index into the shipped data, so they depend on its sizes.
 */
#include "scenes/menu_content.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/content/text_file.h"
#include "scenes/game_assets.h"

namespace zw {
namespace {

using Json = nlohmann::json;

Json shipped_menu() {
    const std::optional<std::string> text = read_text_file(default_content_folder() / "menu.json");
    EXPECT_TRUE(text);
    return Json::parse(*text);
}

// The counts and the differing colours in the name are not compared here: the reader refuses other
// counts and equal colours, as the cases below show, so getting content at all proves them.
TEST(MenuContent, TheShippedFileHasSevenDistinctSkinsSevenWeaponsAndTwoSkies) {
    const MenuContentLoad load = read_menu_content(shipped_menu().dump(), "menu.json");
    ASSERT_TRUE(load.content) << load.problem;
    const MenuContent& menu = *load.content;
    EXPECT_TRUE(menu.skins[0].lot.bought);
    EXPECT_TRUE(menu.weapons[0].bought);
    for (std::size_t i = 1; i < menu.skins.size(); ++i) EXPECT_FALSE(menu.skins[i].lot.bought);
    for (std::size_t i = 1; i < menu.weapons.size(); ++i) EXPECT_FALSE(menu.weapons[i].bought);
    // A search from the end limited to position 0 can match there alone, so a result of 0 means
    // "begins with".
    EXPECT_EQ(menu.store_page.rfind("https://", 0), 0u);
}

struct BrokenCase {
    const char* what;
    std::function<void(Json&)> change;
    const char* problem;
};

class BrokenMenuContent : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenMenuContent, IsRefusedWithThePlaceOfTheFault) {
    Json menu = shipped_menu();
    GetParam().change(menu);
    const MenuContentLoad load = read_menu_content(menu.dump(), "menu.json");
    EXPECT_FALSE(load.content);
    // Just the beginning is compared, so a case may leave out the wording that follows the
    // pointer.
    EXPECT_EQ(load.problem.rfind(GetParam().problem, 0), 0u) << load.problem;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenMenuContent,
    ::testing::Values(
        BrokenCase{"six skins", [](Json& m) { m["skins"].erase(6); }, "menu.json: /skins: needs exactly 7"},
        BrokenCase{"eight weapons", [](Json& m) { m["weapons"].push_back(m["weapons"][0]); },
                   "menu.json: /weapons: needs exactly 7"},
        BrokenCase{"one sky", [](Json& m) { m["skies"].erase(1); }, "menu.json: /skies: needs exactly 2"},
        BrokenCase{"negative price", [](Json& m) { m["skins"][3]["price"] = -1; }, "menu.json: /skins/3/price:"},
        BrokenCase{"huge price", [](Json& m) { m["weapons"][5]["price"] = 1000001; }, "menu.json: /weapons/5/price:"},
        BrokenCase{"colour above 1", [](Json& m) { m["skins"][2]["color"][1] = 1.5; }, "menu.json: /skins/2/color/1:"},
        BrokenCase{"two skins alike", [](Json& m) { m["skins"][4]["color"] = m["skins"][1]["color"]; },
                   "menu.json: /skins/4/color: the same colour as skin 1"},
        BrokenCase{"light too bright", [](Json& m) { m["skies"][0]["light"]["intensity"] = 9; },
                   "menu.json: /skies/0/light/intensity:"},
        BrokenCase{"not a web page", [](Json& m) { m["store_page"] = "file:///etc/passwd"; }, "menu.json: /store_page:"},
        BrokenCase{"a page with spaces", [](Json& m) { m["store_page"] = "https://example.org/a b"; },
                   "menu.json: /store_page:"},
        BrokenCase{"unknown field", [](Json& m) { m["weapons"][0]["colour"] = 1; }, "menu.json: /weapons/0"},
        BrokenCase{"empty picture", [](Json& m) { m["gift"]["open_box"] = ""; }, "menu.json: /gift/open_box:"},
        BrokenCase{"no gift", [](Json& m) { m.erase("gift"); }, "menu.json: /gift"}),
    [](const ::testing::TestParamInfo<BrokenCase>& param) {
        // GoogleTest wants letters, digits and underscores in a case name, so "six skins" becomes
        // "six_skins". Two descriptions that differ in punctuation alone would collide.
        std::string name = param.param.what;
        for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

}  // namespace
}  // namespace zw
