// The menu's start and its handlers, through the real menu scene with the
// store, the hour of day and the random source under the test's control.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "manager/saved_keys.h"
#include "engine/log/log.h"
#include "menu/gift_box.h"
#include "engine/audio/audio_source.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/visibility/light.h"
#include "engine/visibility/skybox.h"
#include "engine/web/web_opener.h"
#include "support/menu_session.h"
#include "support/recording_opener.h"

namespace zw::testing {
namespace {

bool gift_on_screen(MenuSession& game) { return game.reachable("Open gift button"); }

// Counts writes in the trace instead of reading the value, since a second write of the same value
// would leave the store looking the same.
int stored_writes(MenuSession& game, const std::string& key) {
    int writes = 0;
    for (const TraceEvent& write : game.trace->named("store_write")) writes += write.fields["key"] == key ? 1 : 0;
    return writes;
}

TEST(MenuFirstRun, OffersTheGiftAtOnceWritesTheHourAndShowsTheRateButtonButNoPrompt) {
    MenuSession game;
    EXPECT_TRUE(gift_on_screen(game));
    EXPECT_EQ(game.store().get_int(saved_keys::hours), 10);
    EXPECT_EQ(game.menu()->last_gift_hour(), 10);
    EXPECT_FALSE(game.shown("Rate prompt"));
    // The offered gift covers the menu, so it has to be taken before the buttons below can be
    // reached.
    game.session.take_gift();
    EXPECT_TRUE(game.reachable("Rate button"));
    EXPECT_TRUE(game.reachable("Start button"));
    // Nothing stored: skin 0 and weapon 0.
    EXPECT_EQ(game.menu()->char_equip, (CharacterEquipment{0, 0}));
}

// A stored hour of the last offer, the hour of the new start, and whether that start must offer a
// gift.
struct HourCase {
    int last_offer;
    int now;
    bool offered;
};

class MenuGiftHours : public ::testing::TestWithParam<HourCase> {};

TEST_P(MenuGiftHours, OfferTheGiftWhenTheHourDiffersByTwoOrMoreWithoutWrapping) {
    const HourCase c = GetParam();
    MenuSession game;
    // Building the session was already a first start that stored its own hour, so the case's hour
    // is written over it before the menu is entered again.
    game.store().set_int(saved_keys::hours, c.last_offer);
    game.set_hour(c.now);
    game.enter_menu();
    EXPECT_EQ(gift_on_screen(game), c.offered);
    // The stored hour moves only when a gift is offered. After an offer at 10, a start at 11 keeps
    // the 10, so a start at 12 is two hours on and gets its gift.
    EXPECT_EQ(game.store().get_int(saved_keys::hours), c.offered ? c.now : c.last_offer);
    // From the second start on the prompt asks for a rating.
    EXPECT_TRUE(game.shown("Rate prompt"));
}

// The difference counts in both directions and is taken as plain numbers: 10 to 9 is 1 and gives
// nothing, 10 to 8 is 2 and does. Midnight is not treated specially, so 23 to 0 differs by 23 and
// offers a gift.
INSTANTIATE_TEST_SUITE_P(Hours, MenuGiftHours,
                         ::testing::Values(HourCase{10, 11, false}, HourCase{10, 12, true}, HourCase{10, 9, false},
                                           HourCase{10, 8, true}, HourCase{10, 10, false}, HourCase{23, 0, true},
                                           HourCase{0, 23, true}));

TEST(MenuRating, RatingOnceHidesTheButtonForGoodWritesRateOnceAndOpensTheStorePage) {
    MenuSession game;
    std::vector<std::string> opened;
    // Takes the place of a browser and notes each page in opened, so it must be added before the
    // first press.
    game.world().add_system<WebSystem>(std::make_unique<RecordingOpener>(opened));
    game.session.take_gift();
    game.press("Rate button");
    EXPECT_EQ(game.store().get_int(saved_keys::rate), 1);
    EXPECT_TRUE(game.shown("Thanks for rating"));
    EXPECT_FALSE(game.shown("Rate button"));
    game.press("Thanks ok button");
    EXPECT_FALSE(game.shown("Thanks for rating"));

    // One hour after the offer at 10, so no gift covers the menu on this start.
    game.set_hour(11);
    game.enter_menu();
    EXPECT_FALSE(game.shown("Rate button"));
    EXPECT_FALSE(game.shown("Rate prompt"));
    // Rating again from elsewhere opens the page but writes nothing.
    game.menu()->RateButton();
    EXPECT_FALSE(game.shown("Thanks for rating"));
    // Two ratings open the page twice but leave a single write, the one from the first press.
    EXPECT_EQ(stored_writes(game, saved_keys::rate), 1);
    const std::string page = shipped_game_assets()->menu.store_page;
    EXPECT_EQ(opened, (std::vector<std::string>{page, page}));
}

TEST(MenuRating, ThePromptRatesOrGoesAway) {
    MenuSession game;
    // The first start shows no prompt, so the menu is entered a second time.
    game.enter_menu();
    ASSERT_TRUE(game.shown("Rate prompt"));
    game.press("Later button");
    EXPECT_FALSE(game.shown("Rate prompt"));
    // Putting it off stores nothing, which is why the next start asks again.
    EXPECT_FALSE(game.store().has_key(saved_keys::rate));
    game.enter_menu();
    game.press("Rate now button");
    EXPECT_FALSE(game.shown("Rate prompt"));
    EXPECT_EQ(game.store().get_int(saved_keys::rate), 1);
    EXPECT_TRUE(game.shown("Thanks for rating"));
}

TEST(MenuRating, WithoutABrowserTheStorePageOnlyReachesTheLog) {
    MenuSession game;
    std::vector<std::string> lines;
    const log::Sink previous = log::set_sink([&](log::Level, std::string_view text) { lines.emplace_back(text); });
    game.menu()->RateButton();
    // The old sink goes back before the assertions: a failed ASSERT returns at once and would
    // leave the log writing into the local lines after they are gone.
    log::set_sink(previous);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(shipped_game_assets()->menu.store_page), std::string::npos);
}

TEST(MenuSky, EachStartShowsOneOfTheSkiesWithItsOwnLight) {
    const MenuContent& content = shipped_game_assets()->menu;
    std::vector<bool> seen(2, false);
    // Each seed gets a session of its own, and the eight fixed seeds must between them show both
    // skies.
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        app::SessionSetup setup;
        setup.seed = seed;
        MenuSession game(setup);
        const SkyMaterial shown = game.world().find_object_of_type<Skybox>()->material;
        // Whatever is not the first sky counts as the second here; the next check then confirms
        // that it really is that one.
        const int sky = shown == content.skies[0].material ? 0 : 1;
        EXPECT_EQ(shown, content.skies[static_cast<std::size_t>(sky)].material);
        seen[static_cast<std::size_t>(sky)] = true;
        const std::vector<Light*> lights = {game.object("Sky light 0")->get_component<Light>(),
                                            game.object("Sky light 1")->get_component<Light>()};
        EXPECT_TRUE(lights[static_cast<std::size_t>(sky)]->enabled());
        // The other sky's light must be off, or both would light the scene together.
        EXPECT_FALSE(lights[static_cast<std::size_t>(1 - sky)]->enabled());
    }
    EXPECT_TRUE(seen[0] && seen[1]);
}

TEST(MenuGraphics, TheDropDownStartsAtMediumAndSetsTheLevel) {
    MenuSession game;
    Dropdown& graphics = *game.object("Graphics")->get_component<Dropdown>();
    EXPECT_EQ(graphics.value(), 1);
    EXPECT_EQ(game.menu()->gs, GraphicsSettings::Medium);
    graphics.set_value(0);
    EXPECT_EQ(game.menu()->gs, GraphicsSettings::Low);
    graphics.set_value(2);
    EXPECT_EQ(game.menu()->gs, GraphicsSettings::High);
    // The levels are 0 to 2, so 3 names none of them and must leave the last choice, High, in
    // place.
    game.menu()->ChangeGraphicsSettings(3);
    EXPECT_EQ(game.menu()->gs, GraphicsSettings::High);
    // The level is not kept: the next start is at Medium again.
    game.enter_menu();
    EXPECT_EQ(game.menu()->gs, GraphicsSettings::Medium);
    EXPECT_EQ(game.object("Graphics")->get_component<Dropdown>()->value(), 1);
}

TEST(MenuSound, TheToggleSwitchesTheGamesSoundAndTheMusic) {
    MenuSession game;
    Toggle& sound = *game.object("Sound")->get_component<Toggle>();
    EXPECT_TRUE(sound.is_on());
    sound.set_is_on(false);
    // The switch is a static member of GameManager, so it outlasts the menu scene, and the toggle
    // of the next menu shows it as off.
    EXPECT_FALSE(GameManager::audio_in_game);
    EXPECT_FALSE(game.manager()->game_object().get_component<AudioSource>()->enabled());
    game.enter_menu();
    EXPECT_FALSE(game.object("Sound")->get_component<Toggle>()->is_on());
    // Besides checking the way back, this leaves the static switch on for later tests in the same
    // process, which expect sound at the start.
    game.object("Sound")->get_component<Toggle>()->set_is_on(true);
    EXPECT_TRUE(GameManager::audio_in_game);
    EXPECT_TRUE(game.manager()->game_object().get_component<AudioSource>()->enabled());
}

// An advert policy and the money that one press of the button must bring under it.
struct MoneyAdvertCase {
    AdvertPolicy policy;
    int paid;
};

class MenuMoneyAdvert : public ::testing::TestWithParam<MoneyAdvertCase> {};

TEST_P(MenuMoneyAdvert, TheButtonStaysHiddenUntilTheNextStartWhateverTheAdvertDid) {
    app::SessionSetup setup;
    setup.adverts = GetParam().policy;
    MenuSession game(setup);
    game.session.take_gift();
    // Read after the gift is taken, since the gift may have paid money of its own.
    const int before = game.manager()->GetMoney();
    game.press("Money for advert button");
    game.settle();
    EXPECT_EQ(game.manager()->GetMoney(), before + GetParam().paid);
    EXPECT_EQ(game.menu()->text_money->text, std::to_string(before + GetParam().paid));
    // Hidden even when the advert was skipped or not ready and paid nothing; only entering the
    // menu again brings the button back.
    EXPECT_FALSE(game.shown("Money for advert button"));
    game.enter_menu();
    EXPECT_TRUE(game.shown("Money for advert button"));
}

INSTANTIATE_TEST_SUITE_P(Policies, MenuMoneyAdvert,
                         ::testing::Values(MoneyAdvertCase{AdvertPolicy::AlwaysFinish, 500},
                                           MoneyAdvertCase{AdvertPolicy::AlwaysSkip, 0},
                                           MoneyAdvertCase{AdvertPolicy::NotReady, 0}));

TEST(MenuSettings, TheWarningOpensAndClosesAndTheMoneyHidesWhileTheSettingsShow) {
    MenuSession game;
    game.session.take_gift();
    game.press("Settings button");
    // The settings take some frames before their buttons can be reached, so the test waits for the
    // state instead of a fixed number of frames.
    ASSERT_TRUE(game.frames_until([&] { return game.reachable("Warning button"); }));
    EXPECT_FALSE(game.shown("Money panel"));
    game.press("Warning button");
    EXPECT_TRUE(game.shown("Warning"));
    game.press("Warning close button");
    EXPECT_FALSE(game.shown("Warning"));
    game.press("Settings close button");
    EXPECT_TRUE(game.shown("Money panel"));
    // The money is back at once, while the settings panel may need further frames to disappear.
    EXPECT_TRUE(game.frames_until([&] { return !game.shown("Settings panel"); }));
}

TEST(MenuFocus, LosingFocusStoresTheEquipmentAndTheMoney) {
    MenuSession game;
    game.menu()->SetSkin(2);
    game.menu()->SetWeapon(5);
    game.manager()->money_all = 1234;
    // Choosing a skin and a weapon changes only the menu's own state, so the equipment found below
    // was stored by the loss of focus.
    EXPECT_FALSE(game.store().has_key(saved_keys::character_data));
    game.world().set_application_focus(false);
    EXPECT_EQ(game.store().get_string(saved_keys::character_data), R"({"skin":2,"weapon":5})");
    EXPECT_EQ(game.store().get_int(saved_keys::money), 1234);
}

}  // namespace
}  // namespace zw::testing
