/*
 * Checks the reader of the perk catalogue, both on the shipped file and on short JSON texts. A
 * good text yields content with its perks in file order; a bad one yields no content and a problem
 * that names the file, the place inside it and the reason. The tests compare whole messages, so a
 * change of wording has to be made here as well.
 */
#include "scenes/perk_content.h"

#include <gtest/gtest.h>

#include <set>

#include "scenes/game_content.h"

namespace zw {
namespace {

TEST(PerkContent, TheShippedCatalogueHoldsTheSixPerks) {
    const PerkContentLoad load = load_perk_content(default_content_folder() / "perks.json");
    ASSERT_TRUE(load.content) << load.problem;
    std::set<int> numbers;
    for (const Improvments::ImproveData& perk : load.content->perks) {
        numbers.insert(perk.number_of_improvemt);
        EXPECT_FALSE(perk.text_of_improvment.empty());
        EXPECT_FALSE(perk.sprite_of_improvment.empty());
    }
    // One entry for each number the chooser can apply; a missing or unknown number would change
    // this set.
    EXPECT_EQ(numbers, (std::set<int>{0, 1, 2, 3, 4, 5}));
}

TEST(PerkContent, ReadsCaptionIconAndNumberInOrder) {
    const PerkContentLoad load = read_perk_content(
        R"({"perks": [{"number": 4, "caption": "Health", "icon": "h"}, {"number": 5, "caption": "Armour"},
                      {"number": 0, "caption": "Damage"}]})",
        "perks.json");
    ASSERT_TRUE(load.content) << load.problem;
    ASSERT_EQ(load.content->perks.size(), 3u);
    EXPECT_EQ(load.content->perks[0].number_of_improvemt, 4);
    EXPECT_EQ(load.content->perks[0].text_of_improvment, "Health");
    EXPECT_EQ(load.content->perks[0].sprite_of_improvment, "h");
    // The icon may be left out and is then empty, unlike number and caption.
    EXPECT_EQ(load.content->perks[1].sprite_of_improvment, "");
}

// A faulty text with the exact message expected for it.
struct BrokenCatalogue {
    const char* text;
    const char* problem;
};

class PerkContentRefuses : public ::testing::TestWithParam<BrokenCatalogue> {};

TEST_P(PerkContentRefuses, NamesTheFileAndThePlace) {
    // The name passed in is used only for the message, so no file is needed.
    const PerkContentLoad load = read_perk_content(GetParam().text, "perks.json");
    EXPECT_FALSE(load.content);
    EXPECT_EQ(load.problem, GetParam().problem);
}

// The first row has three entries but two different numbers, so it is the distinct numbers that
// count. The rows with a single faulty entry are also too short, yet they report the entry: faults
// in entries come before the count.
INSTANTIATE_TEST_SUITE_P(
    Cases, PerkContentRefuses,
    ::testing::Values(
        BrokenCatalogue{R"({"perks": [{"number": 0, "caption": "a"}, {"number": 0, "caption": "b"},
                                      {"number": 1, "caption": "c"}]})",
                        "perks.json: /perks: needs at least 3 different perk numbers, one for each button (has 2)"},
        BrokenCatalogue{R"({"perks": []})",
                        "perks.json: /perks: needs at least 3 different perk numbers, one for each button (has 0)"},
        BrokenCatalogue{R"({"perks": [{"number": 6, "caption": "a"}]})",
                        "perks.json: /perks/0/number: unknown perk number 6 (known: 0 to 5)"},
        BrokenCatalogue{R"({"perks": [{"number": 1, "caption": ""}]})", "perks.json: /perks/0/caption: must not be empty"},
        BrokenCatalogue{R"({"perks": [{"caption": "a"}]})", "perks.json: /perks/0/number: required field is missing"},
        BrokenCatalogue{R"({"perks": [{"number": 1, "caption": "a", "colour": 2}]})",
                        "perks.json: /perks/0/colour: unknown field"},
        BrokenCatalogue{R"({"perks": [{"number": "1", "caption": "a"}]})",
                        "perks.json: /perks/0/number: expected a 32-bit integer, found a string"}));

TEST(PerkContent, AMissingFileIsNamed) {
    const PerkContentLoad load = load_perk_content("no/such/perks.json");
    EXPECT_FALSE(load.content);
    // The place is the root, "/", as there is no text to point into.
    EXPECT_EQ(load.problem, "no/such/perks.json: /: cannot read the file: No such file or directory");
}

}  // namespace
}  // namespace zw
