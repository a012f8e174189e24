/*
 * Checks the reading of the JSON that says how effects look and which materials leave trails. Both
 * kinds come out of read_effect_looks in one object: looks are found by effect name, trails by the
 * material a shape wears. A fault in either list withholds the whole object and gives a problem
 * with the path to the fault. That a trail's material exists is checked afterwards by
 * app::trail_problem, against a separate material table.
 */
#include "render/effect_looks.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/window/window_looks.h"

namespace zw::render {
namespace {

using ::testing::HasSubstr;

TEST(EffectLooks, ALookIsFoundByItsEffectsExactName) {
    // The first look fills in most fields, the second only its name and start, so that one text
    // shows both given values and defaults. For the light, green 0.5 at strength 4 must come out
    // as 2.0.
    const EffectLooksLoad load = read_effect_looks(R"({"looks": [
        {"effect": "Barrel blast", "start": [1, 0.8, 0.3, 1], "blend": "adding", "shake": 0.4, "lift": 0.6,
         "light": {"color": [1, 0.5, 0.25], "strength": 4, "reach": 12},
         "mark": {"color": [0.1, 0.1, 0.1, 0.8], "size": 5, "seconds": 60}, "host_material": "burnt"},
        {"effect": "Smoke", "start": [0.5, 0.5, 0.5]}]})",
                                                   "effects.json");
    ASSERT_TRUE(load.looks) << load.problem;
    const EffectLook* blast = load.looks->find("Barrel blast");
    ASSERT_NE(blast, nullptr);
    EXPECT_EQ(blast->blend, EffectBlend::Adding);
    // Light and mark are optional, so each is asserted before it is dereferenced.
    ASSERT_TRUE(blast->light);
    // The light's colour comes times its strength.
    EXPECT_FLOAT_EQ(blast->light->color.g, 2.0f);
    ASSERT_TRUE(blast->mark);
    // The fourth number of a mark's colour is its opacity and stays as written.
    EXPECT_FLOAT_EQ(blast->mark->color.a, 0.8f);
    EXPECT_EQ(blast->host_material, "burnt");
    EXPECT_FLOAT_EQ(blast->lift, 0.6f);
    const EffectLook* smoke = load.looks->find("Smoke");
    ASSERT_NE(smoke, nullptr);
    // Left out, a look covers, fades to nothing in its own colour and leaves nothing.
    EXPECT_EQ(smoke->blend, EffectBlend::Covering);
    EXPECT_FLOAT_EQ(smoke->end.a, 0.0f);
    // The end colour is taken from this look's start, 0.5, not from a fixed colour; only the
    // opacity drops to 0.
    EXPECT_FLOAT_EQ(smoke->end.r, 0.5f);
    EXPECT_FALSE(smoke->light);
    EXPECT_FALSE(smoke->mark);
    EXPECT_FLOAT_EQ(smoke->host_glow.a, 0.0f);
    EXPECT_FLOAT_EQ(smoke->lift, 0.0f);
    // Neither the beginning of a name nor another case of its letters finds the look.
    EXPECT_EQ(load.looks->find("Barrel"), nullptr);
    EXPECT_EQ(load.looks->find("barrel blast"), nullptr);
}

// A faulty look or a faulty trail; both refusal suites below share this type.
struct BadLook {
    // Shown in failure messages only. The suites here pass no naming function, so GoogleTest
    // numbers the tests by their place in the list.
    const char* name;
    const char* look;
    const char* problem;
};

// Gives the failure message the case's name, which the numbered test name does not carry.
void PrintTo(const BadLook& bad, std::ostream* out) { *out << bad.name; }

class EffectLookRefused : public ::testing::TestWithParam<BadLook> {};

TEST_P(EffectLookRefused, NamingThePlace) {
    // The sound look named "ok" takes index 0, so the case under test is always /looks/1. The case
    // of the second look for an effect depends on that name being taken already.
    const EffectLooksLoad load =
        read_effect_looks(std::string(R"({"looks": [{"effect": "ok", "start": [1, 1, 1]}, )") + GetParam().look + "]}",
                          "effects.json");
    EXPECT_FALSE(load.looks);
    EXPECT_THAT(load.problem, HasSubstr(GetParam().problem));
}

// The limits are tried from outside: a lift of -0.1 or 3.5 is refused while the 0.6 above is read,
// and a shake of 3 is refused where 0.4 passes. An opacity of 1.5 is the fourth number of "start",
// hence start/3. Zero seconds are refused for a mark, so a mark that should not be seen is left
// out instead.
INSTANTIATE_TEST_SUITE_P(
    Looks, EffectLookRefused,
    ::testing::Values(
        BadLook{"no_start", R"({"effect": "x"})", "effects.json: /looks/1/start: required field is missing"},
        BadLook{"opacity_above_one", R"({"effect": "x", "start": [1, 1, 1, 1.5]})", "effects.json: /looks/1/start/3"},
        BadLook{"unknown_blend", R"({"effect": "x", "start": [1, 1, 1], "blend": "glowing"})",
                "effects.json: /looks/1/blend: is \"covering\" or \"adding\", not \"glowing\""},
        BadLook{"light_without_reach", R"({"effect": "x", "start": [1, 1, 1],
                 "light": {"color": [1, 1, 1], "strength": 1}})",
                "effects.json: /looks/1/light/reach: required field is missing"},
        BadLook{"mark_of_no_seconds", R"({"effect": "x", "start": [1, 1, 1],
                 "mark": {"color": [1, 1, 1], "size": 1, "seconds": 0}})",
                "effects.json: /looks/1/mark/seconds"},
        BadLook{"lift_below_the_particle", R"({"effect": "x", "start": [1, 1, 1], "lift": -0.1})",
                "effects.json: /looks/1/lift"},
        BadLook{"lift_past_three_metres", R"({"effect": "x", "start": [1, 1, 1], "lift": 3.5})",
                "effects.json: /looks/1/lift"},
        BadLook{"shake_of_metres", R"({"effect": "x", "start": [1, 1, 1], "shake": 3})", "effects.json: /looks/1/shake"},
        BadLook{"second_look_for_an_effect", R"({"effect": "ok", "start": [1, 1, 1]})",
                "effects.json: /looks/1/effect: a second look is given to \"ok\""}));

TEST(TrailLooks, ATrailFollowsTheShapesWearingItsMaterial) {
    // An empty list of looks is accepted, so a file may hold trails alone.
    const EffectLooksLoad load = read_effect_looks(R"({"looks": [], "trails": [
        {"worn": "toxic_spit", "start": [0.5, 1, 0.2, 0.8], "seconds": 0.3, "width": 0.2}]})",
                                                   "effects.json");
    ASSERT_TRUE(load.looks) << load.problem;
    const TrailLook* trail = load.looks->trail_of("toxic_spit");
    ASSERT_NE(trail, nullptr);
    EXPECT_FLOAT_EQ(trail->seconds, 0.3f);
    // Left out, a trail covers, as a look does, and fades to nothing in its own colour.
    EXPECT_EQ(trail->blend, EffectBlend::Covering);
    EXPECT_FLOAT_EQ(trail->end.a, 0.0f);
    EXPECT_FLOAT_EQ(trail->end.g, 1.0f);
    // A material that no trail names gives null.
    EXPECT_EQ(load.looks->trail_of("toxic_puddle"), nullptr);
    // The material it follows must be one the window paints.
    const MaterialTableLoad materials = read_materials(R"({"materials": [
        {"name": "toxic_puddle", "pattern": "toxic", "color": [0.2, 0.5, 0], "detail": [0.5, 1, 0.2], "scale": 1}]})",
                                                       "materials.json");
    ASSERT_TRUE(materials.table) << materials.problem;
    // The table knows only "toxic_puddle", so a trail that was read without a problem is still
    // reported here, at its "worn" field.
    EXPECT_EQ(app::trail_problem(*load.looks, *materials.table),
              "effects.json: /trails/0/worn: no material is named \"toxic_spit\" in materials.json");
}

// A class of its own is needed because cases are attached to a suite by its class: sharing
// EffectLookRefused would run the looks' cases against the trails' text.
class TrailRefused : public ::testing::TestWithParam<BadLook> {};

TEST_P(TrailRefused, NamingThePlace) {
    // As with the looks, a sound trail on "ok" comes first, which puts the case at /trails/1 and
    // gives the duplicate case something to collide with.
    const EffectLooksLoad load = read_effect_looks(
        std::string(R"({"looks": [], "trails": [{"worn": "ok", "start": [1, 1, 1], "seconds": 1, "width": 1}, )") +
            GetParam().look + "]}",
        "effects.json");
    EXPECT_FALSE(load.looks);
    EXPECT_THAT(load.problem, HasSubstr(GetParam().problem));
}

// Trails are unique by the material they follow, so a repeat is reported at "worn". Colours obey
// the same upper limit as in looks: 1.1 in second place is refused at start/1.
INSTANTIATE_TEST_SUITE_P(
    Trails, TrailRefused,
    ::testing::Values(
        BadLook{"no_material", R"({"start": [1, 1, 1], "seconds": 1, "width": 1})",
                "effects.json: /trails/1/worn: required field is missing"},
        BadLook{"no_width", R"({"worn": "x", "start": [1, 1, 1], "seconds": 1})",
                "effects.json: /trails/1/width: required field is missing"},
        BadLook{"no_seconds_at_all", R"({"worn": "x", "start": [1, 1, 1], "seconds": 0, "width": 1})",
                "effects.json: /trails/1/seconds"},
        BadLook{"colour_above_one", R"({"worn": "x", "start": [1, 1.1, 1], "seconds": 1, "width": 1})",
                "effects.json: /trails/1/start/1"},
        BadLook{"second_trail_for_a_material", R"({"worn": "ok", "start": [1, 1, 1], "seconds": 1, "width": 1})",
                "effects.json: /trails/1/worn: a second trail follows \"ok\""}));

}  // namespace
}  // namespace zw::render
