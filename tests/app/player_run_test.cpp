// A player's evening through the runner: two rounds from the menu and back,
// checked against what the game itself traced.
#include "app/player_run.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "manager/saved_keys.h"
#include "manager/saved_state.h"
#include "scenes/game_assets.h"
#include "engine/storage/key_value_store.h"
#include "support/harsh_content.h"

namespace zw::app {
namespace {

constexpr int money_at_start = 700;  // enough for the rifle at least

// Each line has to be a JSON document of its own; parse throws on a malformed one, which fails the
// test instead of skipping the event.
std::vector<nlohmann::json> parse_lines(const std::string& text) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

// Tests of this file run side by side in processes of their own.
std::filesystem::path folder_for(const std::string& name) {
    return std::filesystem::temp_directory_path() /
           ("zw-player-run-" + name + "-" + std::to_string(getpid()));
}

// A store of its own with some money banked already, as a returning player has.
PlayerPlan plan_with_savings(std::uint64_t seed, const std::string& name) {
    const std::filesystem::path folder = folder_for(name);
    // A folder left behind under the same name would bring its old savings and purchases along,
    // and the balance must begin at exactly 700.
    std::filesystem::remove_all(folder);
    PlayerPlan plan;
    plan.seed = seed;
    plan.rounds = 2;
    plan.seconds = 600.0;
    plan.trace = true;
    plan.store_file = folder / "save.sqlite";
    // The opening is a temporary that ends with this statement, so this function keeps no hold on
    // the file when play_player comes to use it.
    KeyValueStore::open(*plan.store_file).store->set_int(saved_keys::money, money_at_start);
    return plan;
}

// Plays the two rounds once for the whole suite and keeps the plan, the outcome and the parsed
// trace in statics. The tests only read them, so they can run in any order or alone.
class TwoRounds : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        plan_ = plan_with_savings(7, "first");
        outcome_ = play_player(zw::testing::harsh_assets(), plan_);
        trace_ = parse_lines(outcome_.trace_lines);
    }
    static void TearDownTestSuite() {
        // The folders "again" and "other" belong to the seed test; remove_all does nothing for
        // those that were never made.
        for (const char* name : {"first", "again", "other"}) std::filesystem::remove_all(folder_for(name));
    }
    // Gives the events of one name and round in the order they were traced. A line needs its
    // "round" only when the name matches, because the name is compared first; indexing a const
    // json object by an absent key is not allowed.
    static std::vector<nlohmann::json> events(std::string_view name, int round) {
        std::vector<nlohmann::json> found;
        for (const nlohmann::json& e : trace_) {
            if (e["event"] == name && e["round"] == round) found.push_back(e);
        }
        return found;
    }

    static PlayerPlan plan_;
    static PlayerOutcome outcome_;
    static std::vector<nlohmann::json> trace_;
};

PlayerPlan TwoRounds::plan_;
PlayerOutcome TwoRounds::outcome_;
std::vector<nlohmann::json> TwoRounds::trace_;

TEST_F(TwoRounds, EachRoundDiesIsResurrectedOnceAndEndsThroughTheEndOfRoundPanel) {
    ASSERT_EQ(outcome_.rounds.size(), 2u);
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        // Rounds count from 1 and the vector from 0.
        const RoundReport& report = outcome_.rounds[static_cast<std::size_t>(round - 1)];
        EXPECT_EQ(report.round, round);
        EXPECT_FALSE(report.cut_short);
        // Two deaths to one resurrection: the first death is undone, the second ends the round.
        EXPECT_EQ(events("player_died", round).size(), 2u);
        EXPECT_EQ(events("player_resurrected", round).size(), 1u);
        EXPECT_EQ(report.resurrections, 1);
        // This must be an ASSERT, since the next check reads element 0.
        ASSERT_EQ(events("round_ended", round).size(), 1u);
        EXPECT_EQ(report.money_earned, events("round_ended", round)[0]["money"]);
        EXPECT_EQ(report.kills, static_cast<int>(events("zombie_killed", round).size()));
    }
}

// The resurrection's shield goes on with it and off five seconds later.
TEST_F(TwoRounds, EachResurrectionShieldsThePlayerForFiveSeconds) {
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        const std::vector<nlohmann::json> on = events("shield_on", round);
        const std::vector<nlohmann::json> off = events("shield_off", round);
        const std::vector<nlohmann::json> back = events("player_resurrected", round);
        ASSERT_EQ(on.size(), back.size());
        ASSERT_EQ(off.size(), on.size());
        for (std::size_t i = 0; i < on.size(); ++i) {
            EXPECT_EQ(on[i]["frame"], back[i]["frame"]);
            EXPECT_DOUBLE_EQ(on[i]["seconds"].get<double>(), 5.0);
            EXPECT_NEAR(off[i]["time"].get<double>() - on[i]["time"].get<double>(), 5.0, 0.02);
        }
    }
}

// The savings and the gift pay for a weapon in the menu before a round; the
// round is then played with it.
TEST_F(TwoRounds, TheMenuBuysAWeaponAndTheNextRoundIsPlayedWithIt) {
    std::vector<nlohmann::json> bought;
    for (int round = 1; round <= 2; ++round) {
        const std::vector<nlohmann::json> in_menu = events("purchase", round);
        const RoundReport& report = outcome_.rounds[static_cast<std::size_t>(round - 1)];
        // Equal sizes are asserted first because the loop indexes both lists with the same i.
        ASSERT_EQ(report.purchases.size(), in_menu.size()) << "round " << round;
        for (std::size_t i = 0; i < in_menu.size(); ++i) {
            EXPECT_EQ(report.purchases[i].index, in_menu[i]["index"]);
            EXPECT_EQ(report.purchases[i].price, in_menu[i]["price"]);
            // Each weapon bought in this menu is compared with the one weapon the round reports,
            // so two different weapons bought before the same round would fail here.
            if (in_menu[i]["kind"] == "weapon") {
                EXPECT_EQ(report.weapon, in_menu[i]["index"]) << "equipped";
            }
        }
        // Appending round by round keeps the order of buying, so bought[0] is the first purchase
        // of the evening.
        bought.insert(bought.end(), in_menu.begin(), in_menu.end());
    }
    ASSERT_FALSE(bought.empty());
    EXPECT_EQ(bought[0]["kind"], "weapon") << "weapons come first in the policy";
    EXPECT_GE(bought[0]["price"].get<int>(), 600) << "the savings alone pay for the rifle";
}

// Money is banked at each round's end; what the store holds at the end is
// what the trace says was written last, and that is the report's balance.
TEST_F(TwoRounds, TheMoneyBankedAndTheStoreAgreeWithTheTrace) {
    // The balance is worked out again from the amounts alone: 700 in savings, less a purchase of
    // 600, plus 230 banked, would make 330. Each banking and purchase must then report the same
    // figure.
    int balance = money_at_start;
    // No balance should be -1, so a trace without any write of the money shows up as a mismatch
    // below.
    int last_stored_money = -1;
    std::string last_weapons;
    for (const nlohmann::json& e : trace_) {
        if (e["event"] == "money_banked") {
            balance += e["amount"].get<int>();
            EXPECT_EQ(e["balance"], balance);
        } else if (e["event"] == "purchase") {
            balance -= e["price"].get<int>();
            EXPECT_EQ(e["balance"], balance);
        } else if (e["event"] == "gift" && e["kind"] == "money") {
            // A gift's own balance is not compared; a wrong amount shows at the next banking or
            // purchase, or in the final check.
            balance += e["amount"].get<int>();
        } else if (e["event"] == "store_write" && e["key"] == saved_keys::money) {
            // Later writes replace earlier ones, so after the loop this holds the last value
            // written, which is the one the file must contain.
            last_stored_money = e["value"];
        } else if (e["event"] == "store_write" && e["key"] == saved_keys::weapons) {
            last_weapons = e["text"];
        }
    }
    EXPECT_EQ(outcome_.rounds[1].money_banked, balance);
    // The file is opened anew after play, so the values come from the disk and not from the
    // session that wrote them.
    const StoreOpening store = KeyValueStore::open(*plan_.store_file);
    ASSERT_TRUE(store.store) << store.problem;
    EXPECT_EQ(store.store->get_int(saved_keys::money), last_stored_money);
    EXPECT_EQ(last_stored_money, balance);
    EXPECT_EQ(store.store->get_string(saved_keys::weapons), last_weapons);
    // The saved weapons are a JSON object whose "items" array is indexed by weapon number; every
    // weapon bought in either round must be marked there.
    const nlohmann::json flags = nlohmann::json::parse(last_weapons)["items"];
    for (const nlohmann::json& e : trace_) {
        if (e["event"] == "purchase" && e["kind"] == "weapon") {
            EXPECT_TRUE(flags[e["index"].get<int>()]["is_bought"]);
        }
    }
}

TEST_F(TwoRounds, TheSameSeedGivesTheSameReportsAndTraceAndAnotherSeedDoesNot) {
    // The repeat gets a folder of its own, filled with the same 700. Played on the first run's
    // store it would begin with that run's final money and weapons, and the traces would differ.
    const PlayerOutcome again = play_player(zw::testing::harsh_assets(), plan_with_savings(7, "again"));
    ASSERT_EQ(again.rounds.size(), outcome_.rounds.size());
    for (std::size_t i = 0; i < again.rounds.size(); ++i) {
        EXPECT_EQ(to_json(again.rounds[i]), to_json(outcome_.rounds[i])) << "round " << i + 1;
    }
    // The raw text is compared, so even a changed order of events or a differently printed number
    // counts as a difference.
    EXPECT_EQ(again.trace_lines, outcome_.trace_lines);
    const PlayerOutcome other = play_player(zw::testing::harsh_assets(), plan_with_savings(8, "other"));
    EXPECT_NE(other.trace_lines, outcome_.trace_lines);
}

// With both kinds fixed the shopper presses nothing between rounds, so the
// runner's next press is Start, right as the menu comes back from a round
// given up (this seed gives one up in its second round); it must wait
// for the menu's first frame, which restores the stored equipment, and the
// autopilot must follow the new arena though its number is the old one's.
TEST(FixedEquipment, FourRoundsInARowArePlayedWithTheWeaponAndSkinAsked) {
    const GameAssetsLoad load = load_game_assets(default_content_folder());
    ASSERT_TRUE(load.assets) << load.problem;
    const std::filesystem::path folder = folder_for("fixed");
    std::filesystem::remove_all(folder);
    PlayerPlan plan;
    plan.seed = 3013;
    plan.rounds = 4;
    plan.seconds = 600.0;
    plan.trace = true;
    plan.weapon = 6;
    plan.skin = 2;
    plan.store_file = folder / "save.sqlite";
    const PlayerOutcome outcome = play_player(load.assets, plan);
    ASSERT_EQ(outcome.rounds.size(), 4u);
    const std::vector<nlohmann::json> trace = parse_lines(outcome.trace_lines);
    for (int round = 1; round <= 4; ++round) {
        SCOPED_TRACE(round);
        std::vector<nlohmann::json> started;
        int kills = 0;
        for (const nlohmann::json& e : trace) {
            if (e["round"] != round) continue;
            if (e["event"] == "round_started") started.push_back(e);
            if (e["event"] == "zombie_killed") ++kills;
        }
        ASSERT_EQ(started.size(), 1u);
        EXPECT_EQ(started[0]["weapon"], 6);
        EXPECT_EQ(started[0]["skin"], 2);
        EXPECT_EQ(started[0]["start_bonus"], 1) << "skin 2 gives the bonus 2 - 1, Armor";
        const RoundReport& report = outcome.rounds[static_cast<std::size_t>(round - 1)];
        EXPECT_EQ(report.weapon, 6);
        EXPECT_EQ(report.skin, 2);
        EXPECT_GT(kills, 0) << "the autopilot played the round";
    }
    const StoreOpening store = KeyValueStore::open(*plan.store_file);
    ASSERT_TRUE(store.store) << store.problem;
    const std::optional<CharacterEquipment> stored = LoadCharacterData(*store.store);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->weapon, 6);
    EXPECT_EQ(stored->skin, 2);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace zw::app
