/*
 * Checks the manager's money, adverts, music, focus, pause and scene handling, and that saved
 * money, equipment and shop flags come back when the store is opened again. ManagerWorld wires a
 * store, simulated adverts, a player and the manager into one world and runs a first frame; the
 * tests then call the manager and read back its fields, the store or the player's panels. Advert
 * results are posted to the world, so frames must run before a reward can be seen. The restart
 * tests use a real file in a temporary folder and close one store before they open the next.
 */
#include "manager/game_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>

#include <unistd.h>

#include "manager/saved_keys.h"
#include "manager/saved_state.h"
#include "engine/ads/advertising_system.h"
#include "engine/ads/simulated_advertising.h"
#include "engine/audio/audio_source.h"
#include "engine/effects/particle_system.h"
#include "engine/scene/world.h"
#include "engine/storage/storage_test_support.h"
#include "engine/storage/store_system.h"
#include "engine/ui/text.h"
#include "player/player_move.h"
#include "waves/zombie_pool_test.h"

namespace zw {
namespace {

// A world with the saved store, the simulated adverts, a player and the
// manager; adverts report their result at the start of the next frame.
class ManagerWorld {
public:
    // By the time the constructor returns, the manager has read its balance from the store. A test
    // that needs a saved value at start must therefore put it in the store before handing the
    // store over, as the negative balance test does.
    explicit ManagerWorld(std::unique_ptr<KeyValueStore> store = KeyValueStore::open_in_memory(),
                          bool with_music = false) {
        store_ = &world.add_system<StoreSystem>(std::move(store)).store();
        // The callback keeps this, so a ManagerWorld must stay where it was built: a copy or a
        // move would leave adverts posting to the old address.
        auto service = std::make_unique<SimulatedAdvertising>([this](std::function<void()> task) {
            world.post(std::move(task));
        });
        // The pointer has to be taken before the move below, which leaves service null.
        ads = service.get();
        world.add_system<AdvertisingSystem>(std::move(service));
        player = &world.create_object("Player").add_component<PlayerMove>();
        manager = &world.create_object("GameManager").add_component<GameManager>();
        // Stays null unless the test asks for music, so only such a test may use it.
        if (with_music) music = &manager->game_object().add_component<AudioSource>();
        manager->pm = *player;
        // The links are made before the frame below, so whatever the components do in their first
        // frame already finds the panels, the spawner and the effect.
        link_player_panels();
        world.run_frame(1.0f / 60.0f);
    }

    KeyValueStore& store() { return *store_; }
    // The first frame delivers a posted advert result; the second leaves room for work that the
    // result itself puts off.
    void settle() { world.run_frames(2); }

    // Each resurrection leaves its own clone of the effect.
    int resurrections() const {
        // Clones carry the template's own name, which is how they are counted. The template must
        // not be among the world's objects, or a scene without a resurrection would count 1
        // instead of the 0 the skipped adverts expect.
        int clones = 0;
        for (GameObject* object : world.objects()) clones += object->name() == "Resurrection effect" ? 1 : 0;
        return clones;
    }
    // Slot 2 is the only end-of-game text this scene fills.
    const std::string& round_money_shown() const { return player->texts_endGame[2]->text; }
    bool double_button_shown() const { return player->buton_reward_money_DOUBLE->active_self(); }

    // Holds the systems and objects that the pointers below refer to. Once a test destroys one of
    // those objects, its pointer must not be used again.
    World world;
    SimulatedAdvertising* ads = nullptr;
    PlayerMove* player = nullptr;
    GameManager* manager = nullptr;
    AudioSource* music = nullptr;

private:
    // The player reaches the manager through a spawner that never starts.
    void link_player_panels() {
        GameObject& spawner = world.create_object("Spawner");
        // Switched off before the component goes on, so that the component never sits on an active
        // object.
        spawner.set_active(false);
        ZombiePoolTest& pool = spawner.add_component<ZombiePoolTest>();
        pool.gm_script = *manager;
        player->zpt = pool;
        player->texts_endGame[2] = world.create_object("Round money figure").add_component<Text>();
        player->buton_reward_money_DOUBLE = world.create_object("Double money button");
        // A template, not a live object: the player clones it on a resurrection, and
        // resurrections() finds the clones by this name.
        GameObject& effect = world.create_template("Resurrection effect");
        effect.add_component<ParticleSystem>();
        player->ps_ressurect = effect;
    }

    // Borrowed from the StoreSystem in world, so it is valid only as long as that system is.
    KeyValueStore* store_ = nullptr;
};

// A price may equal the balance but not exceed it: 301 out of 300 is refused and leaves 300, while
// 300 is accepted and leaves 0.
TEST(GameManagerMoney, DeceaseMoneyAllowsSpendingExactlyTheBalance) {
    ManagerWorld scene;
    scene.manager->money_all = 300;
    EXPECT_FALSE(scene.manager->DeceaseMoney(301));
    EXPECT_EQ(scene.manager->GetMoney(), 300);
    EXPECT_TRUE(scene.manager->DeceaseMoney(300));
    EXPECT_EQ(scene.manager->GetMoney(), 0);
    // A purchase reaches the store only with the next save.
    EXPECT_EQ(scene.store().get_int(saved_keys::money), 0);
}

// Pickups gather in the round's own sum, and only the end of the game adds them to the balance and
// saves it: 100 + 30 + 10 = 140.
TEST(GameManagerMoney, RoundMoneyIsBankedAtTheEndOfTheGame) {
    ManagerWorld scene;
    scene.manager->money_all = 100;
    scene.manager->IncreaseMoneyForRound(30, nullptr);
    scene.manager->IncreaseMoneyForRound(10, nullptr);
    scene.manager->GameIsEnd();
    EXPECT_EQ(scene.manager->GetMoney(), 140);
    EXPECT_EQ(scene.store().get_int(saved_keys::money), 140);
}

// Ending a game leaves the round's sum as it was, so loading the next game has to clear it.
// Without that the second end would bank 30 + 20 on top of the 30 already banked, giving 80
// instead of 50.
TEST(GameManagerMoney, ASecondGameStartsWithNoRoundMoneyAndBanksOnlyItsOwn) {
    ManagerWorld scene;
    scene.manager->GameSceneLoadIsEnding(*scene.player);
    scene.manager->IncreaseMoneyForRound(30, nullptr);
    scene.manager->GameIsEnd();
    ASSERT_EQ(scene.manager->GetMoney(), 30);
    scene.manager->GameSceneLoadIsEnding(*scene.player);
    EXPECT_EQ(scene.manager->money_for_one_game, 0);
    scene.manager->IncreaseMoneyForRound(20, nullptr);
    scene.manager->GameIsEnd();
    EXPECT_EQ(scene.manager->GetMoney(), 50);
    EXPECT_EQ(scene.store().get_int(saved_keys::money), 50);
}

constexpr int most_money = std::numeric_limits<int>::max();

// One way for money to grow: the balance and round sum to start from, the single action to run,
// and what both must be afterwards. banked_after is also what the store must hold after a save.
struct MoneyPath {
    const char* name;
    int banked;
    int round;
    std::function<void(ManagerWorld&)> act;
    int banked_after;
    int round_after;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name on a failure
// instead of the bytes of the struct.
void PrintTo(const MoneyPath& path, std::ostream* out) { *out << path.name; }

class GameManagerMoneyLimit : public ::testing::TestWithParam<MoneyPath> {};

// A sum past the largest 32-bit amount wrapped to a negative balance that
// was then saved; it now stops at the largest amount.
TEST_P(GameManagerMoneyLimit, StopsAtTheLargestAmountInsteadOfWrapping) {
    ManagerWorld scene;
    scene.manager->money_all = GetParam().banked;
    scene.manager->money_for_one_game = GetParam().round;
    GetParam().act(scene);
    // Needed by the two advert paths, whose money arrives only with the posted result; the other
    // paths have finished by now.
    scene.settle();
    EXPECT_EQ(scene.manager->money_all, GetParam().banked_after);
    EXPECT_EQ(scene.manager->money_for_one_game, GetParam().round_after);
    // Saved explicitly because not every path saves by itself; a purchase, for one, does not.
    scene.manager->SaveMoney(false);
    EXPECT_EQ(scene.store().get_int(saved_keys::money), GetParam().banked_after);
}

// The largest amount is 2147483647. Banking 100 onto 2147483637 would go 90 past it, while 10
// lands exactly on it. The advert pays 500, one more than the 499 left; the doubled round adds 40
// where 5 fit; the pickup adds 10 where 3 fit. The lowest int as a price has no positive
// counterpart in 32 bits, so even negating it would overflow. The round's sum is not used up by
// banking or doubling, hence the unchanged 100, 10 and 40.
INSTANTIATE_TEST_SUITE_P(
    Paths, GameManagerMoneyLimit,
    ::testing::Values(
        MoneyPath{"banking_the_round", 2147483637, 100, [](ManagerWorld& s) { s.manager->GameIsEnd(); }, most_money,
                  100},
        MoneyPath{"banking_just_to_the_limit", 2147483637, 10, [](ManagerWorld& s) { s.manager->GameIsEnd(); },
                  most_money, 10},
        MoneyPath{"advert_money", most_money - 499, 0,
                  [](ManagerWorld& s) { s.manager->ShowRewardedVideo(AdsReward::money); }, most_money, 0},
        MoneyPath{"doubled_round", most_money - 5, 40,
                  [](ManagerWorld& s) { s.manager->ShowRewardedVideo(AdsReward::doubleMoneyRound); }, most_money,
                  40},
        MoneyPath{"round_pickups", 0, most_money - 3,
                  [](ManagerWorld& s) { s.manager->IncreaseMoneyForRound(10, nullptr); }, 0, most_money},
        MoneyPath{"increase", most_money, 0, [](ManagerWorld& s) { s.manager->IncreaseMoney(1); }, most_money, 0},
        MoneyPath{"negative_price", 300, 0,
                  [](ManagerWorld& s) { EXPECT_TRUE(s.manager->DeceaseMoney(std::numeric_limits<int>::min())); },
                  most_money, 0}),
    storage_test::case_name<MoneyPath>);

TEST(GameManagerMoney, ANegativeStoredBalanceReadsAsNothingAndIsKept) {
    auto store = KeyValueStore::open_in_memory();
    store->set_int(saved_keys::money, -2147483539);
    // Must be listening before the scene is built, because the warning comes while the manager
    // reads its balance during construction.
    storage_test::LogCapture log;
    ManagerWorld scene(std::move(store));
    EXPECT_EQ(scene.manager->GetMoney(), 0);
    // ElementsAre with a single matcher also demands that this is the only warning.
    EXPECT_THAT(log.at(log::Level::Warning),
                ::testing::ElementsAre(::testing::AllOf(
                    ::testing::StartsWith("in-memory store: \"Money\" holds -2147483539, a negative balance"),
                    ::testing::HasSubstr("kept under \"Money.unreadable\""))));
    // The save puts 0 over the bad balance under the usual key, so from here on the old amount
    // survives only in the copy.
    scene.manager->SaveMoney(false);
    EXPECT_EQ(scene.store().get_int(saved_keys::money), 0);
    EXPECT_EQ(scene.store().get_int("Money.unreadable"), -2147483539);
}

// The advert banks the round's 340 at once, and the end of the game banks the same 340 again,
// which makes 680. The round's sum itself is not doubled; only the figure on screen shows 680
// ahead of the second payment.
TEST(GameManagerAdverts, DoubleMoneyAtTheEndOfARoundBanksTheRoundTwice) {
    ManagerWorld scene;
    scene.manager->money_for_one_game = 340;
    scene.manager->ShowRewardedVideo(AdsReward::doubleMoneyRound);
    scene.settle();
    EXPECT_EQ(scene.manager->GetMoney(), 340);
    EXPECT_EQ(scene.round_money_shown(), "680");
    EXPECT_FALSE(scene.double_button_shown());
    // Counted just before the game ends, so that the comparison below sees only what GameIsEnd
    // shows.
    const int defaults_before = scene.ads->default_shows();
    scene.manager->GameIsEnd();
    EXPECT_EQ(scene.manager->GetMoney(), 680);
    EXPECT_EQ(scene.store().get_int(saved_keys::money), 680);
    // A rewarded advert was watched in this game: no default advert on leaving.
    EXPECT_EQ(scene.ads->default_shows(), defaults_before);
}

// What one advert policy must lead to. money_after is the balance after the last, lone money
// request, not after the two overlapping ones.
struct AdvertOutcome {
    AdvertPolicy policy;
    int money_after;
    int resurrections;
};

class GameManagerRewardedAdvert : public ::testing::TestWithParam<AdvertOutcome> {};

TEST_P(GameManagerRewardedAdvert, GrantsOnlyWhenFinished) {
    ManagerWorld scene;
    scene.ads->set_policy(GetParam().policy);
    scene.manager->money_all = 50;
    // The player has to be dead for a resurrection to have something to do; the assertion stops
    // the test if the damage did not kill.
    scene.player->GetDamaged(1000.0f, 0.0f);
    ASSERT_FALSE(scene.player->PlayerIsAlive);
    scene.manager->ShowRewardedVideo(AdsReward::money);
    scene.manager->ShowRewardedVideo(AdsReward::ressurect);
    scene.settle();
    // The second request replaced the pending reward, so both results
    // resurrect: the first brings the player back and the second finds the
    // player already coming back. The money request is never paid.
    EXPECT_EQ(scene.manager->GetMoney(), 50);
    EXPECT_EQ(scene.resurrections(), GetParam().resurrections);

    // Nothing replaces this request, so a finished advert pays its 500 and takes 50 to 550; under
    // the other policies the balance stays at 50.
    scene.manager->ShowRewardedVideo(AdsReward::money);
    scene.settle();
    EXPECT_EQ(scene.manager->GetMoney(), GetParam().money_after);
}

INSTANTIATE_TEST_SUITE_P(Policies, GameManagerRewardedAdvert,
                         ::testing::Values(AdvertOutcome{AdvertPolicy::AlwaysFinish, 550, 1},
                                           AdvertOutcome{AdvertPolicy::AlwaysSkip, 50, 0},
                                           AdvertOutcome{AdvertPolicy::AlwaysFail, 50, 0},
                                           AdvertOutcome{AdvertPolicy::NotReady, 50, 0}));

// The first assertion shows that the source still plays at full volume before the arena loads, so
// the drop to 0.1 comes from that call.
TEST(GameManagerMusic, TheArenaPlaysTheMusicAtATenthOfFullVolume) {
    ManagerWorld scene(KeyValueStore::open_in_memory(), true);
    ASSERT_FLOAT_EQ(scene.music->volume(), 1.0f);
    scene.manager->GameSceneLoadIsEnding(*scene.player);
    EXPECT_FLOAT_EQ(scene.music->volume(), 0.1f);
}

TEST(GameManagerAdverts, TheFirstGameStartsWithoutAnAdvertAndLaterOnesWithOne) {
    ManagerWorld scene;
    scene.manager->GameSceneLoadIsEnding(*scene.player);
    EXPECT_EQ(scene.ads->default_shows(), 0);
    scene.manager->GameSceneLoadIsEnding(*scene.player);
    EXPECT_EQ(scene.ads->default_shows(), 1);
    // With the "video" placement not ready the third load shows nothing, so the count stays at 1
    // instead of reaching 2.
    scene.ads->set_policy("video", AdvertPolicy::NotReady);
    scene.manager->GameSceneLoadIsEnding(*scene.player);
    EXPECT_EQ(scene.ads->default_shows(), 1);
}

TEST(GameManagerAdverts, AResultArrivingAfterTheManagerIsGoneIsDropped) {
    ManagerWorld scene;
    // The order matters: the request goes out first, then the manager is destroyed, and only
    // afterwards do frames run that could deliver the result.
    scene.manager->ShowRewardedVideo(AdsReward::money);
    scene.world.destroy(scene.manager->game_object());
    scene.settle();  // must not reach the destroyed manager
    SUCCEED();
}

// The balance is set without a save and no frame runs, so the 77 can reach the store only through
// the focus change itself.
TEST(GameManagerFocus, LosingFocusSavesTheMoney) {
    ManagerWorld scene;
    scene.manager->money_all = 77;
    scene.world.set_application_focus(false);
    EXPECT_EQ(scene.store().get_int(saved_keys::money), 77);
}

// The flag and the time scale of the world's clock must change together, in both directions.
TEST(GameManagerPause, PauseStopsTimeAndResumeRestartsIt) {
    ManagerWorld scene;
    scene.manager->PauseGame();
    EXPECT_TRUE(scene.manager->game_is_paused);
    EXPECT_FLOAT_EQ(scene.world.clock().time_scale(), 0.0f);
    scene.manager->ResumeGame();
    EXPECT_FALSE(scene.manager->game_is_paused);
    EXPECT_FLOAT_EQ(scene.world.clock().time_scale(), 1.0f);
}

TEST(GameManagerScenes, SurvivesASceneLoad) {
    ManagerWorld scene;
    scene.world.register_scene(0, [](World&) {});
    scene.world.register_scene(1, [](World& w) { w.create_object("Arena"); });
    scene.world.load_scene(1);
    // A frame has to run after the request before the new scene is looked at.
    scene.world.run_frame(1.0f / 60.0f);
    EXPECT_NE(scene.world.find_object_of_type<GameManager>(), nullptr);
    // Proves that the load took place; without it the manager would also "survive" a load that did
    // nothing.
    EXPECT_NE(scene.world.find("Arena"), nullptr);
}

// Gives each test a folder of its own, so a store can be closed and opened again on the same file.
class SavedStateAcrossRestarts : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name and the process id keep tests that run at the same time apart. For a
        // parameterised test the name contains a slash before the case's name, so the folder is
        // nested and its parent must be created too.
        folder_ = std::filesystem::temp_directory_path() /
                  ("zw-saved-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                   std::to_string(::getpid()));
        // Clears what an interrupted run with the same name and process id may have left, since a
        // first-run test needs an empty folder.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    std::unique_ptr<KeyValueStore> open() { return KeyValueStore::open(folder_ / "save.sqlite").store; }

    std::filesystem::path folder_;
};

TEST_F(SavedStateAcrossRestarts, MoneyEquipmentAndShopFlagsComeBack) {
    {
        // The inner scope destroys this world, and its store with it, before the second one opens
        // the same file.
        ManagerWorld first(open());
        // No SaveMoney follows, yet the 250 must be there after the restart.
        first.manager->IncreaseMoney(250);
        SaveCharacterData(first.store(), CharacterEquipment{2, 5});
        const bool weapons[] = {true, false, true};
        SaveShopFlags(first.store(), saved_keys::weapons, weapons);
        // The exact text is pinned because saves already on disk use it: a renamed field would
        // make them unreadable.
        EXPECT_EQ(first.store().get_string(saved_keys::character_data), R"({"skin":2,"weapon":5})");
        EXPECT_EQ(first.store().get_string(saved_keys::weapons),
                  R"({"items":[{"is_bought":true},{"is_bought":false},{"is_bought":true}]})");
    }
    ManagerWorld second(open());
    EXPECT_EQ(second.manager->GetMoney(), 250);
    EXPECT_EQ(LoadCharacterData(second.store()), (CharacterEquipment{2, 5}));
    bool weapons[] = {false, false, false, true};  // a lot added since: it keeps its authored flag
    LoadShopFlags(second.store(), saved_keys::weapons, weapons);
    EXPECT_THAT(weapons, ::testing::ElementsAre(true, false, true, true));
}

// With nothing stored, the equipment comes back as no value instead of zeros, and the flags passed
// in stay as they were, so the caller's defaults stand.
TEST_F(SavedStateAcrossRestarts, AFirstRunStartsWithNothing) {
    ManagerWorld scene(open());
    EXPECT_EQ(scene.manager->GetMoney(), 0);
    EXPECT_EQ(LoadCharacterData(scene.store()), std::nullopt);
    bool skins[] = {true, false};
    LoadShopFlags(scene.store(), saved_keys::skins, skins);
    EXPECT_THAT(skins, ::testing::ElementsAre(true, false));
}

// A stored text that cannot be read as its key's record, with the load and the save of defaults
// that the menu would do on it.
struct UnreadableRecord {
    const char* name;
    const char* key;
    const char* text;
    std::function<void(KeyValueStore&)> load_and_save;
};

void PrintTo(const UnreadableRecord& record, std::ostream* out) { *out << record.name; }

// The base fixture is already a Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class SavedStateUnreadableRecord : public SavedStateAcrossRestarts,
                                   public ::testing::WithParamInterface<UnreadableRecord> {};

// The menu saves its defaults over a record it could not read; the text
// stays in the file under a key of its own, and the warning says which.
TEST_P(SavedStateUnreadableRecord, KeepsTheTextForRepairBeforeTheDefaultsReplaceIt) {
    {
        auto store = open();
        store->set_string(GetParam().key, GetParam().text);
    }
    auto store = open();
    storage_test::LogCapture log;
    GetParam().load_and_save(*store);

    EXPECT_THAT(log.at(log::Level::Warning),
                ::testing::Contains(::testing::AllOf(
                    ::testing::StartsWith(store->location()),
                    ::testing::HasSubstr("kept under \"" + std::string(GetParam().key) + ".unreadable\""))));
    // Closed before the next line, because the assignment alone would open the file anew while the
    // old store still had it open.
    store.reset();
    store = open();
    // The first check shows that the defaults did replace the record, the second that the copy
    // reached the file and not just memory.
    EXPECT_NE(store->get_string(GetParam().key), GetParam().text);
    EXPECT_EQ(store->get_string(std::string(GetParam().key) + ".unreadable"), GetParam().text);
}

// Three kinds of damage: JSON cut off in the middle of a word, valid JSON whose items are a string
// instead of a list, and equipment whose skin is a word. In the last the weapon is a proper
// number, yet the whole record is refused.
INSTANTIATE_TEST_SUITE_P(
    Records, SavedStateUnreadableRecord,
    ::testing::Values(UnreadableRecord{"skins", saved_keys::skins, R"({"items":[{"is_bought":tru)",
                                       [](KeyValueStore& store) {
                                           bool skins[] = {true, false};
                                           LoadShopFlags(store, saved_keys::skins, skins);
                                           EXPECT_THAT(skins, ::testing::ElementsAre(true, false));
                                           SaveShopFlags(store, saved_keys::skins, skins);
                                       }},
                      UnreadableRecord{"weapons", saved_keys::weapons, R"({"items":"all of them"})",
                                       [](KeyValueStore& store) {
                                           bool weapons[] = {true};
                                           LoadShopFlags(store, saved_keys::weapons, weapons);
                                           SaveShopFlags(store, saved_keys::weapons, weapons);
                                       }},
                      UnreadableRecord{"equipment", saved_keys::character_data, R"({"skin":"red","weapon":1})",
                                       [](KeyValueStore& store) {
                                           EXPECT_EQ(LoadCharacterData(store), std::nullopt);
                                           SaveCharacterData(store, CharacterEquipment{});
                                       }}),
    storage_test::case_name<UnreadableRecord>);

}  // namespace
}  // namespace zw
