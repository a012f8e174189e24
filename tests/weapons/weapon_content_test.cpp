#include <string>

#include <gtest/gtest.h>

#include "scenes/game_content.h"
#include "scenes/weapon_content.h"

namespace zw {
namespace {

TEST(WeaponContent, TheShippedFileHasThePistolAndTheRifle) {
    const WeaponContentLoad load = load_weapon_content(default_content_folder() / "weapons.json");
    ASSERT_TRUE(load.content) << load.problem;
    const WeaponTuning* pistol = load.content->find("Pistol");
    const WeaponTuning* rifle = load.content->find("Automat");
    ASSERT_NE(pistol, nullptr);
    ASSERT_NE(rifle, nullptr);
    EXPECT_EQ(pistol->type, TypeOfGun::Pistol);
    EXPECT_EQ(rifle->type, TypeOfGun::Automat);
    EXPECT_LT(rifle->time_betwen_shoots, pistol->time_betwen_shoots);
}

TEST(WeaponContent, MissingFieldsKeepTheirDefaults) {
    const WeaponContentLoad load = read_weapon_content(R"({"weapons": [{"name": "Automat", "Damage": 7}]})", "w.json");
    ASSERT_TRUE(load.content) << load.problem;
    const WeaponTuning& authored = load.content->weapons.front();
    const WeaponTuning defaults;
    EXPECT_FLOAT_EQ(authored.Damage, 7.0f);
    EXPECT_EQ(authored.force, defaults.force);
    EXPECT_FLOAT_EQ(authored.time_betwen_shoots, defaults.time_betwen_shoots);
    EXPECT_EQ(authored.count_blood_pool, defaults.count_blood_pool);
    EXPECT_EQ(authored.shot_sound, "");
}

struct BrokenFile {
    std::string text;
    std::string problem;
};

class WeaponContentRefuses : public ::testing::TestWithParam<BrokenFile> {};

TEST_P(WeaponContentRefuses, NamesTheFileAndThePlace) {
    const WeaponContentLoad load = read_weapon_content(GetParam().text, "weapons.json");
    EXPECT_FALSE(load.content);
    EXPECT_EQ(load.problem, "weapons.json: " + GetParam().problem);
}

INSTANTIATE_TEST_SUITE_P(
    Files, WeaponContentRefuses,
    ::testing::Values(
        BrokenFile{R"([])", "/: expected an object, found an array"},
        BrokenFile{R"({})", "/weapons: required field is missing"},
        BrokenFile{R"({"weapons": []})", "/weapons: the player needs at least one weapon"},
        BrokenFile{R"({"weapons": [{"Damage": 3}]})", "/weapons/0/name: required field is missing"},
        BrokenFile{R"({"weapons": [{"name": "Bow"}]})", "/weapons/0/name: unknown weapon \"Bow\" (known: Pistol, Automat)"},
        BrokenFile{R"({"weapons": [{"name": "Pistol", "damage": 3}]})", "/weapons/0/damage: unknown field"},
        BrokenFile{R"({"weapons": [{"name": "Pistol"}, {"name": "Pistol"}]})", "/weapons/1/name: this weapon is defined twice"},
        BrokenFile{R"({"weapons": [{"name": "Pistol", "time_betwen_shoots": 0}]})", "/weapons/0/time_betwen_shoots: must be above 0 and at most 10, found 0"},
        BrokenFile{R"({"weapons": [{"name": "Pistol", "Damage": -1}]})", "/weapons/0/Damage: must be from 0 to 10000, found -1"},
        BrokenFile{R"({"weapons": [{"name": "Pistol", "force": -1}]})", "/weapons/0/force: must be from 0 to 10000, found -1"},
        BrokenFile{R"({"weapons": [{"name": "Pistol", "max_razbros": 50}]})", "/weapons/0/max_razbros: must be from 0 to 45, found 50"},
        BrokenFile{R"({"weapons": [{"name": "Pistol", "laser_dist": 0}]})", "/weapons/0/laser_dist: must be above 0 and at most 500, found 0"},
        BrokenFile{R"({"weapons": [{"name": "Pistol", "count_blood_pool": 65}]})", "/weapons/0/count_blood_pool: must be from 0 to 64, found 65"},
        BrokenFile{R"({"weapons": [{"name": "Pistol", "Damage": 1e400}]})",
                   "/: not valid JSON: number overflow parsing '1e400'"},
        BrokenFile{R"({"weapons": [{"name": "Pistol", "Damage": 1e39}]})",
                   "/weapons/0/Damage: the number 1e+39 is out of range"},
        BrokenFile{R"({"weapons": [{"name": "Pistol", "Damage": 20000}]})",
                   "/weapons/0/Damage: must be from 0 to 10000, found 20000"},
        BrokenFile{R"({"weapons": [{"name": "Pistol", "force": 1000000}]})",
                   "/weapons/0/force: must be from 0 to 10000, found 1e+06"},
        BrokenFile{R"({"weapons": [{"name": "Pistol", "time_betwen_shoots": 60}]})",
                   "/weapons/0/time_betwen_shoots: must be above 0 and at most 10, found 60"},
        BrokenFile{R"({"weapons": [{"name": "Pistol", "multiple_temp": 1e9}]})",
                   "/weapons/0/multiple_temp: must be from 0 to 100, found 1e+09"},
        BrokenFile{R"({"weapons": [{"name": "Pistol", "laser_dist": 1e30}]})",
                   "/weapons/0/laser_dist: must be above 0 and at most 500, found 1e+30"},
        BrokenFile{R"({"weapons": [{"name": "Pistol", "shot_sound": 3}]})", "/weapons/0/shot_sound: expected a string, found an integer"}));

TEST(WeaponContent, UnparsableTextSaysSo) {
    const WeaponContentLoad load = read_weapon_content("{", "weapons.json");
    EXPECT_EQ(load.problem.rfind("weapons.json: /: not valid JSON", 0), 0u) << load.problem;
}

}  // namespace
}  // namespace zw
