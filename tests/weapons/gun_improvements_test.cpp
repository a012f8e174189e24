/*
 * Checks how the upgrade calls on a weapon change six of its public numbers. Each table row holds
 * the numbers before, one action and the numbers expected after; the shared test body writes the
 * first set to a fresh gun, runs the action and compares all six, so a row also fails when a call
 * touches a number it should leave alone. The last two tests use a whole GunWorld instead, because
 * there the change has to pass between the weapon and the player holding it.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "weapons/gun_test_world.h"

namespace zw::testing {
namespace {

// The defaults are the common starting point of the rows, so changing one shifts the expected
// results: the 26, 32 and 30 below all come from a damage of 20.
struct GunNumbers {
    float Damage = 20.0f;
    float start_damage = 20.0f;
    float time_betwen_shoots = 0.5f;
    float start_time_betweenShots = 0.5f;
    float multiple_temp = 2.0f;
    float temp = 0.0f;
};

// The action takes the base type Guns, so it can reach only what every weapon offers. The name
// becomes part of the test's name, so it must be unique and made of letters, digits and
// underscores.
struct ImprovementCase {
    std::string name;
    GunNumbers before;
    std::function<void(Guns&)> apply;
    GunNumbers after;
};

// Copies field by field. A number added to GunNumbers must be added here and to the comparisons in
// the test body, or rows would ignore it.
void set(Guns& gun, const GunNumbers& n) {
    gun.Damage = n.Damage;
    gun.start_damage = n.start_damage;
    gun.time_betwen_shoots = n.time_betwen_shoots;
    gun.start_time_betweenShots = n.start_time_betweenShots;
    gun.multiple_temp = n.multiple_temp;
    gun.temp = n.temp;
}

// Starts from the defaults and lets the caller change some of them, so a row states only what
// differs.
GunNumbers with(std::function<void(GunNumbers&)> change) {
    GunNumbers n;
    change(n);
    return n;
}

class GunImprovement : public ::testing::TestWithParam<ImprovementCase> {
protected:
    PlayerWorld scene;
};

TEST_P(GunImprovement, ChangesExactlyItsNumbers) {
    const ImprovementCase& c = GetParam();
    // The gun stands alone, with none of the parts that GunWorldOf wires up, so the actions must
    // manage with the numbers alone.
    ProbeGun& gun = scene.world.create_object("Gun").add_component<ProbeGun>();
    set(gun, c.before);
    c.apply(gun);
    // These are EXPECT checks, so one run reports every number that is off. The float comparison
    // allows for rounding, as in 0.5 * 0.9 * 0.9 against 0.405.
    EXPECT_FLOAT_EQ(gun.Damage, c.after.Damage);
    EXPECT_FLOAT_EQ(gun.start_damage, c.after.start_damage);
    EXPECT_FLOAT_EQ(gun.time_betwen_shoots, c.after.time_betwen_shoots);
    EXPECT_FLOAT_EQ(gun.start_time_betweenShots, c.after.start_time_betweenShots);
    EXPECT_FLOAT_EQ(gun.multiple_temp, c.after.multiple_temp);
    EXPECT_FLOAT_EQ(gun.temp, c.after.temp);
}

// Empty braces as the second value mean the default numbers. A start bonus for damage or speed
// writes both the working value and its base: 20 + 10 gives 30 in Damage and start_damage. Heat
// bottoms out, so 3 - 4 ends at 0. The closing lambda names each test after its row.
INSTANTIATE_TEST_SUITE_P(
    Guns, GunImprovement,
    ::testing::Values(
        ImprovementCase{"DamageAddsThirtyPercentOfTheBase", {}, [](Guns& g) { g.IncreaseDamageThisGun(); },
                        with([](GunNumbers& n) { n.Damage = 26.0f; })},
        ImprovementCase{"TwoDamageStepsGiveOnePointSixTimesTheBase", {},
                        [](Guns& g) {
                            // Each step adds 30% of start_damage, not of the current damage: 20 +
                            // 6 + 6 = 32, where compounding would give 33.8.
                            g.IncreaseDamageThisGun();
                            g.IncreaseDamageThisGun();
                        },
                        with([](GunNumbers& n) { n.Damage = 32.0f; })},
        ImprovementCase{"FireRateCompoundsTenPercentShorter", {},
                        [](Guns& g) {
                            // Here each step works on the current interval: 0.5 * 0.9 = 0.45, then
                            // 0.45 * 0.9 = 0.405. The base interval stays at 0.5.
                            g.IncreseSpeedShoting();
                            g.IncreseSpeedShoting();
                        },
                        with([](GunNumbers& n) { n.time_betwen_shoots = 0.405f; })},
        ImprovementCase{"HeatRateDropsByAFifth", {}, [](Guns& g) { g.DecreaseMultipleTemprature(); },
                        with([](GunNumbers& n) { n.multiple_temp = 1.6f; })},
        ImprovementCase{"HeatPickupTakesFour", with([](GunNumbers& n) { n.temp = 7.0f; }),
                        [](Guns& g) { g.DecreaseTempItem(); }, with([](GunNumbers& n) { n.temp = 3.0f; })},
        ImprovementCase{"HeatPickupStopsAtZero", with([](GunNumbers& n) { n.temp = 3.0f; }),
                        [](Guns& g) { g.DecreaseTempItem(); }, GunNumbers{}},
        ImprovementCase{"DamageBonusAddsHalfAndBecomesTheBase", {},
                        [](Guns& g) { g.SetStartImprovment(StartImprovments::Damage); },
                        with([](GunNumbers& n) { n.Damage = n.start_damage = 30.0f; })},
        ImprovementCase{"HeatSpeedBonusTakesFortyPercent", {},
                        [](Guns& g) { g.SetStartImprovment(StartImprovments::HeatSpeed); },
                        with([](GunNumbers& n) { n.multiple_temp = 1.2f; })},
        ImprovementCase{"SpeedBonusShortensByAFifthAndBecomesTheBase", {},
                        [](Guns& g) { g.SetStartImprovment(StartImprovments::Speed); },
                        with([](GunNumbers& n) { n.time_betwen_shoots = n.start_time_betweenShots = 0.4f; })},
        ImprovementCase{"ArmorBonusLeavesTheWeapon", {},
                        [](Guns& g) { g.SetStartImprovment(StartImprovments::Armor); }, GunNumbers{}},
        ImprovementCase{"NoBonusLeavesTheWeapon", {},
                        [](Guns& g) { g.SetStartImprovment(StartImprovments::Nothing); }, GunNumbers{}},
        ImprovementCase{"InitializeCapturesTheBase", with([](GunNumbers& n) {
                            // Only the working values are set, so the bases still hold 20 and 0.5
                            // and the copying shows.
                            n.Damage = 40.0f;
                            n.time_betwen_shoots = 0.2f;
                        }),
                        [](Guns& g) { g.InitializeWeapons(); }, with([](GunNumbers& n) {
                            n.Damage = n.start_damage = 40.0f;
                            n.time_betwen_shoots = n.start_time_betweenShots = 0.2f;
                        })}),
    [](const ::testing::TestParamInfo<ImprovementCase>& param_info) { return param_info.param.name; });

TEST(GunImprovementInHand, AFasterFireRateReachesTheRequestsAtTheNextSwitchOn) {
    GunWorld w;
    w.start();
    // The upgrade changes the weapon's own interval at once, 0.125 * 0.9 = 0.1125, while the
    // player keeps the 0.125 received when the weapon was switched on.
    w.gun->IncreseSpeedShoting();
    EXPECT_FLOAT_EQ(w.gun->time_betwen_shoots, 0.1125f);
    EXPECT_FLOAT_EQ(w.scene.player->time_beetwen_guns, 0.125f);
    w.weapon->set_active(false);
    w.weapon->set_active(true);
    EXPECT_FLOAT_EQ(w.scene.player->time_beetwen_guns, 0.1125f);
}

TEST(GunImprovementInHand, TheHeatPickupCoolsTheWeaponInHand) {
    GunWorld w;
    w.start();
    // Set after start() and with no frames run before the check, so only the pickup can account
    // for the change: 6 - 4 = 2.
    w.gun->temp = 6.0f;
    w.scene.player->TakeItem(ItemScript::TypeItem::Patrons);
    EXPECT_FLOAT_EQ(w.gun->temp, 2.0f);
}

}  // namespace
}  // namespace zw::testing
