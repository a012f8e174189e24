/*
 * Loads weapon tuning from JSON and checks both outcomes: the shipped weapons.json yields content,
 * and a damaged one yields no content and an exact problem text. The damaged files are mostly the
 * shipped one with a single value set or removed by with() and without(), which return text so
 * that each case runs through the whole reader. These cases address weapons by index, so they
 * depend on the order of the weapons in the shipped file: 0 is the Pistol, 4 the Flame and 6 the
 * RPG. Two parameter lists feed one test body, and a last group checks that values on the edge of
 * a range still load.
 */
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/content/text_file.h"
#include "scenes/game_content.h"
#include "scenes/weapon_content.h"

namespace zw {
namespace {

using Json = nlohmann::json;

// Parsed on the first call and kept for the rest of the run. The parameter lists call it before
// any test body runs, so the shipped file has to be readable and valid JSON even to build the
// cases. Callers edit a copy, which keeps one case from leaking into the next.
const Json& shipped() {
    static const Json file = Json::parse(*read_text_file(default_content_folder() / "weapons.json"));
    return file;
}

// The shipped file with one value changed or taken out.
std::string with(const std::string& pointer, const Json& value) {
    Json file = shipped();
    // Writing through a JSON pointer creates a member that does not exist yet. That is how
    // "/weapons/0/damage" becomes an extra field next to "Damage" rather than a change to it.
    file[Json::json_pointer(pointer)] = value;
    return file.dump();
}

// The pointer has to name something inside a container, because the removal is done on the parent:
// for "/weapons/6" the parent is the weapons array and the last part is "6".
std::string without(const std::string& pointer) {
    Json file = shipped();
    const Json::json_pointer place(pointer);
    Json& parent = file[place.parent_pointer()];
    // An array erases by position and an object by key, so the last part of the pointer has to
    // become a number for the first and stay text for the second.
    if (parent.is_array()) {
        parent.erase(std::stoul(place.back()));
    } else {
        parent.erase(place.back());
    }
    return file.dump();
}

TEST(WeaponContent, TheShippedFileTunesAllSevenWeaponsAndTheBarrels) {
    const WeaponContentLoad load = load_weapon_content(default_content_folder() / "weapons.json");
    // The reason for a refused file is printed here, and the test stops, since the next line
    // dereferences the content.
    ASSERT_TRUE(load.content) << load.problem;
    const WeaponContent& content = *load.content;
    // The names in the file and the enumerators do not always match, as with "Uzi" and Uzis or
    // "Flame" and Flametrow, so the pairs are spelled out.
    const std::vector<std::pair<std::string, TypeOfGun>> expected{
        {"Pistol", TypeOfGun::Pistol}, {"Automat", TypeOfGun::Automat}, {"Shotgun", TypeOfGun::Shotgun},
        {"Uzi", TypeOfGun::Uzis},      {"Flame", TypeOfGun::Flametrow}, {"Minigun", TypeOfGun::Minigun},
        {"RPG", TypeOfGun::RPG}};
    for (const auto& [name, type] : expected) {
        const WeaponTuning* weapon = content.find(name);
        ASSERT_NE(weapon, nullptr) << name;
        EXPECT_EQ(weapon->type, type) << name;
    }
    // Only the order of the intervals is fixed: Minigun below Automat below Pistol. The numbers
    // can be retuned within that order. The unchecked find() results rely on the loop above having
    // found every name.
    EXPECT_LT(content.find("Automat")->time_betwen_shoots, content.find("Pistol")->time_betwen_shoots);
    EXPECT_LT(content.find("Minigun")->time_betwen_shoots, content.find("Automat")->time_betwen_shoots);
    EXPECT_GT(content.find("RPG")->rocket.blast_radius, 0.0f);
    EXPECT_GT(content.find("Flame")->flame.rate, 0.0f);
    EXPECT_GT(content.barrels.blast_radius, 0.0f);
}

TEST(WeaponContent, TheSoundIsTheOnlyOptionalValue) {
    // This shows that the sound may be left out; the cases below show fields that may not.
    const WeaponContentLoad load = read_weapon_content(without("/weapons/0/shot_sound"), "w.json");
    ASSERT_TRUE(load.content) << load.problem;
    EXPECT_EQ(load.content->find("Pistol")->shot_sound, "");
}

struct BrokenFile {
    std::string text;
    // Held without the "weapons.json: " prefix, which the test adds.
    std::string problem;
};

// GoogleTest finds this by argument-dependent lookup and labels a failing case with its expected
// problem instead of dumping the whole JSON text.
void PrintTo(const BrokenFile& file, std::ostream* out) { *out << file.problem; }

class WeaponContentRefuses : public ::testing::TestWithParam<BrokenFile> {};

// Three of the number cases fail at different stages. 1e400 does not fit a double, so the parser
// itself rejects it at "/". 1e39 fits a double but exceeds the largest float, about 3.4e38, and is
// reported as out of range. 1e30 fits a float and gets as far as the field's own limit of 500.
TEST_P(WeaponContentRefuses, NamesTheFileAndThePlace) {
    const WeaponContentLoad load = read_weapon_content(GetParam().text, "weapons.json");
    EXPECT_FALSE(load.content);
    // Equality, not a search: a change in wording, path or number format breaks the case. Large
    // numbers appear in short form, so 1000000 is expected as 1e+06.
    EXPECT_EQ(load.problem, "weapons.json: " + GetParam().problem);
}

// Some of these files have more than one fault, and the expected text fixes which is reported.
// Renaming weapon 1 to "Pistol" also leaves no Automat, yet the duplicate is named; an empty
// weapons list without barrels is reported for the Pistol.
INSTANTIATE_TEST_SUITE_P(
    Shapes, WeaponContentRefuses,
    ::testing::Values(
        BrokenFile{R"([])", "/: expected an object, found an array"},
        BrokenFile{R"({})", "/weapons: required field is missing"},
        BrokenFile{R"({"weapons": []})", "/weapons: the weapon \"Pistol\" is missing"},
        BrokenFile{R"({"weapons": [{"Damage": 3}]})", "/weapons/0/name: required field is missing"},
        BrokenFile{with("/weapons/3/name", "Bow"),
                   "/weapons/3/name: unknown weapon \"Bow\" (known: Pistol, Automat, Shotgun, Uzi, Flame, Minigun, RPG)"},
        BrokenFile{with("/weapons/0/damage", 3), "/weapons/0/damage: unknown field"},
        BrokenFile{with("/weapons/1/name", "Pistol"), "/weapons/1/name: this weapon is defined twice"},
        BrokenFile{without("/weapons/6"), "/weapons: the weapon \"RPG\" is missing"},
        BrokenFile{without("/barrels"), "/barrels: required field is missing"},
        BrokenFile{with("/weapons/0/shot_sound", 3), "/weapons/0/shot_sound: expected a string, found an integer"},
        BrokenFile{with("/weapons/0/force", "hard"), "/weapons/0/force: expected a 32-bit integer, found a string"},
        BrokenFile{without("/weapons/6/rocket"), "/weapons/6/rocket: required field is missing"},
        BrokenFile{with("/weapons/0/rocket", Json::object()), "/weapons/0/rocket: only one weapon has this part"},
        BrokenFile{without("/weapons/4/flame"), "/weapons/4/flame: required field is missing"},
        BrokenFile{with("/weapons/6/flame", Json::object()), "/weapons/6/flame: only one weapon has this part"},
        BrokenFile{with("/weapons/6/rocket/fuse", 1), "/weapons/6/rocket/fuse: unknown field"}));

// Every number is required and refused just outside its range.
INSTANTIATE_TEST_SUITE_P(
    Numbers, WeaponContentRefuses,
    ::testing::Values(
        BrokenFile{without("/weapons/2/Damage"), "/weapons/2/Damage: required field is missing"},
        BrokenFile{with("/weapons/2/Damage", -1), "/weapons/2/Damage: must be from 0 to 10000, found -1"},
        BrokenFile{with("/weapons/2/Damage", 10000.5), "/weapons/2/Damage: must be from 0 to 10000, found 10000.5"},
        BrokenFile{without("/weapons/0/force"), "/weapons/0/force: required field is missing"},
        BrokenFile{with("/weapons/0/force", 1000000), "/weapons/0/force: must be from 0 to 10000, found 1e+06"},
        BrokenFile{with("/weapons/0/time_betwen_shoots", 0), "/weapons/0/time_betwen_shoots: must be above 0 and at most 10, found 0"},
        BrokenFile{with("/weapons/0/time_betwen_shoots", 60), "/weapons/0/time_betwen_shoots: must be above 0 and at most 10, found 60"},
        BrokenFile{with("/weapons/5/max_razbros", 50), "/weapons/5/max_razbros: must be from 0 to 45, found 50"},
        BrokenFile{with("/weapons/5/multiple_temp", -0.5), "/weapons/5/multiple_temp: must be from 0 to 100, found -0.5"},
        BrokenFile{with("/weapons/5/multiple_temp", 1e9), "/weapons/5/multiple_temp: must be from 0 to 100, found 1e+09"},
        BrokenFile{with("/weapons/1/laser_dist", 0), "/weapons/1/laser_dist: must be above 0 and at most 500, found 0"},
        BrokenFile{without("/weapons/1/count_blood_pool"), "/weapons/1/count_blood_pool: required field is missing"},
        BrokenFile{with("/weapons/1/count_blood_pool", 65), "/weapons/1/count_blood_pool: must be from 0 to 64, found 65"},
        BrokenFile{with("/weapons/6/rocket/speed", 0), "/weapons/6/rocket/speed: must be above 0 and at most 200, found 0"},
        BrokenFile{with("/weapons/6/rocket/blast_radius", 20.5), "/weapons/6/rocket/blast_radius: must be above 0 and at most 20, found 20.5"},
        BrokenFile{with("/weapons/6/rocket/blast_push", -1), "/weapons/6/rocket/blast_push: must be from 0 to 500, found -1"},
        BrokenFile{without("/weapons/6/rocket/speed"), "/weapons/6/rocket/speed: required field is missing"},
        BrokenFile{with("/weapons/4/flame/speed", 51), "/weapons/4/flame/speed: must be above 0 and at most 50, found 51"},
        BrokenFile{with("/weapons/4/flame/lifetime", 0), "/weapons/4/flame/lifetime: must be above 0 and at most 5, found 0"},
        BrokenFile{with("/weapons/4/flame/rate", 501), "/weapons/4/flame/rate: must be above 0 and at most 500, found 501"},
        BrokenFile{with("/barrels/blast_radius", 0), "/barrels/blast_radius: must be above 0 and at most 20, found 0"},
        BrokenFile{R"({"weapons": [{"name": "Pistol", "Damage": 1e400}]})", "/: not valid JSON: number overflow parsing '1e400'"},
        BrokenFile{with("/weapons/0/Damage", 1e39), "/weapons/0/Damage: the number 1e+39 is out of range"},
        BrokenFile{with("/weapons/1/laser_dist", 1e30), "/weapons/1/laser_dist: must be above 0 and at most 500, found 1e+30"},
        BrokenFile{with("/barrels/blast_push", 600), "/barrels/blast_push: must be from 0 to 500, found 600"}));

TEST(WeaponContent, TheEdgesOfEachRangeAreAccepted) {
    // For ranges that begin "above 0" only the upper edge belongs here, because 0 itself is
    // refused in the cases above.
    for (const auto& [pointer, value] : std::vector<std::pair<std::string, Json>>{
             {"/weapons/2/Damage", 0},   {"/weapons/2/Damage", 10000},  {"/weapons/0/force", 10000},
             {"/weapons/0/time_betwen_shoots", 10}, {"/weapons/5/max_razbros", 45}, {"/weapons/1/count_blood_pool", 64},
             {"/weapons/6/rocket/blast_radius", 20}, {"/barrels/blast_push", 0}}) {
        const WeaponContentLoad load = read_weapon_content(with(pointer, value), "w.json");
        EXPECT_TRUE(load.content) << pointer << " = " << value << ": " << load.problem;
    }
}

TEST(WeaponContent, UnparsableTextSaysSo) {
    const WeaponContentLoad load = read_weapon_content("{", "weapons.json");
    // rfind with start position 0 can match only at the beginning, so this is a prefix test. The
    // rest of the message is the parser's own wording and is left open.
    EXPECT_EQ(load.problem.rfind("weapons.json: /: not valid JSON", 0), 0u) << load.problem;
}

}  // namespace
}  // namespace zw
