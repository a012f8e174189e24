/*
 * Carries the player's money and the adverts across menu and rounds. on_start reads the banked
 * balance, GameSceneLoadIsEnding opens a round at zero, IncreaseMoneyForRound adds to the round's
 * own sum, and GameIsEnd banks that sum and loads the menu. A rewarded advert runs from
 * ShowRewardedVideo through its callback to SetReward, which pays according to the reward
 * remembered in Ads_Reward_. The store, advert service, music, menu and player may each be absent,
 * and the steps that need them are then skipped.
 */
#include "manager/game_manager.h"

#include <cstdint>
#include <optional>
#include <string>

#include "manager/money_arithmetic.h"
#include "manager/saved_keys.h"
#include "menu/gift_box.h"
#include "menu/menu_script.h"
#include "engine/ads/advertising_system.h"
#include "engine/audio/audio_source.h"
#include "engine/log/log.h"
#include "engine/scene/world.h"
#include "engine/storage/store_system.h"
#include "engine/ui/text.h"
#include "player/player_move.h"
#include "weapons/vibor_orujia.h"

namespace zw {

// Each thread has its own copy, starting at true: a change made on one thread is not seen on
// another.
thread_local bool GameManager::audio_in_game = true;

namespace {
constexpr const char* rewarded_placement = "rewardedVideo";
constexpr const char* default_placement = "video";
constexpr int advert_money_reward = 500;
constexpr float game_music_volume = 0.1f;
constexpr int menu_scene = 0;
}  // namespace

void GameManager::on_start() {
    first_game_ = true;
    is_rewardVideo_InGame_ = false;
    as_music_main_ = game_object().get_component<AudioSource>();
    money_for_one_game = 0;
    game_is_paused = false;
    // Without a store the balance keeps the value it already had.
    if (KeyValueStore* saved = store()) money_all = read_banked_money(*saved);
    if (ms) ms->SetTextMoney(money_all);
    world().mark_persistent(game_object());
}

// Banked money is never negative in a save we wrote: a negative one is a
// wrapped or edited value, kept aside for repair and read as nothing.
int GameManager::read_banked_money(KeyValueStore& saved) {
    const int stored = saved.get_int(saved_keys::money);
    if (stored >= 0) return stored;
    const std::optional<std::string> kept = saved.keep_for_repair(saved_keys::money);
    log::warning(saved.location() + ": \"" + saved_keys::money + "\" holds " + std::to_string(stored) +
                 ", a negative balance; reading 0" +
                 (kept ? "; the value is kept under \"" + *kept + "\"" : std::string()));
    return 0;
}

AdvertisingService* GameManager::adverts() const {
    AdvertisingSystem* system = world().system<AdvertisingSystem>();
    return system ? &system->service() : nullptr;
}

KeyValueStore* GameManager::store() const {
    StoreSystem* system = world().system<StoreSystem>();
    return system ? &system->store() : nullptr;
}

void GameManager::SetMS(MenuScript& menu) {
    ms = menu;
    // A menu that registers after on_start, such as on the return from a round, gets the current
    // balance at once.
    menu.SetTextMoney(money_all);
}

void GameManager::SetAudioOffOn(bool set) {
    if (as_music_main_) as_music_main_->set_enabled(set);
}

void GameManager::SetAudioInGame(bool set) {
    audio_in_game = set;
    if (as_music_main_) as_music_main_->set_enabled(set);
}

void GameManager::SaveMoney(bool save) {
    if (KeyValueStore* saved = store()) saved->set_int(saved_keys::money, money_all);
    // The menu's text is gone while a game runs; only the menu's paths pass true.
    if (save && ms) ms->SetTextMoney(money_all);
}

// Does not clear money_for_one_game, so a second call would bank the same round again; the next
// GameSceneLoadIsEnding resets it.
void GameManager::SetMoneyForGame() {
    money_all = saturating_add(money_all, money_for_one_game);
    trace_banked(money_for_one_game, "round");
    SaveMoney(false);
}

void GameManager::SetMoneyForRewardVideo() {
    money_all = saturating_add(money_all, advert_money_reward);
    trace_banked(advert_money_reward, "advert");
    SaveMoney(true);
}

// Call it after money_all has been raised: the balance written is the one held at that moment.
void GameManager::trace_banked(int amount, const char* source) {
    world().trace().write("money_banked", {{"amount", amount}, {"source", source}, {"balance", money_all}});
}

// Round money stays out of money_all until the round is banked, so SaveMoney does not store it
// before then.
void GameManager::IncreaseMoneyForRound(int count, Text* text_money) {
    money_for_one_game = saturating_add(money_for_one_game, count);
    if (text_money != nullptr) text_money->text = std::to_string(money_for_one_game);
}

void GameManager::IncreaseMoney(int count) {
    money_all = saturating_add(money_all, count);
    SaveMoney(true);
}

// Refuses a price above the balance and changes nothing: 300 held against 500 gives -200, so
// false. Spending exactly everything is allowed. The new balance reaches the store at the next
// SaveMoney.
bool GameManager::DeceaseMoney(int count) {
    // Widened to 64 bits so that the subtraction cannot overflow, even for a negative count.
    if (std::int64_t{money_all} - count < 0) return false;
    money_all = saturating_subtract(money_all, count);
    if (ms) ms->SetTextMoney(money_all);
    return true;
}

void GameManager::show_default_advert_if_ready() {
    AdvertisingService* service = adverts();
    if (service != nullptr && service->is_ready(default_placement)) service->show_default();
}

void GameManager::GameSceneLoadIsEnding(PlayerMove& player) {
    is_rewardVideo_InGame_ = false;
    // The first round after on_start begins without an advert; later ones show one if it is ready.
    if (!first_game_) show_default_advert_if_ready();
    first_game_ = false;
    if (as_music_main_) as_music_main_->set_volume(game_music_volume);
    money_for_one_game = 0;
    // Kept for the rewards that act on the player, the resurrection and the doubled round.
    pm = player;
    if (player.weapon_select) player.weapon_select->SetSelectedWeapons(char_data_for_game.weapon, skin_character);
    // What the round is played with, once the start bonus is on the player.
    world().trace().write("round_started", {{"weapon", char_data_for_game.weapon},
                                            {"skin", char_data_for_game.skin},
                                            {"start_bonus", static_cast<int>(start_improvemts)},
                                            {"Armor", player.Armor},
                                            {"HP_max", player.HP_max},
                                            {"graphics", static_cast<int>(settings)}});
}

void GameManager::GameIsEnd() {
    world().trace().write("round_ended", {{"money", money_for_one_game}, {"doubled", is_rewardVideo_InGame_}});
    // A round may end while paused, with the time scale at 0, so it is put back before the menu
    // loads.
    world().clock().set_time_scale(1.0f);
    SetMoneyForGame();
    // A player who watched an advert to double this round is not shown another one at its end.
    if (!is_rewardVideo_InGame_) show_default_advert_if_ready();
    world().load_scene(menu_scene);
}

void GameManager::PauseGame() {
    world().clock().set_time_scale(0.0f);
    game_is_paused = true;
}

void GameManager::ResumeGame() {
    world().clock().set_time_scale(1.0f);
    game_is_paused = false;
}

void GameManager::ShowRewardedVideo(AdsReward Reward) {
    // A button pressed again before its advert reports would have the reward
    // paid once per press: the doubled round money banked three times.
    if (advert_showing(Reward)) return;
    Ads_Reward_ = Reward;
    AdvertisingService* service = adverts();
    if (service == nullptr || !service->is_ready(rewarded_placement)) return;
    // Set only once an advert is ready, and before show: if the result came from inside that call,
    // setting the flag afterwards would leave it on with no advert running.
    advert_showing_[static_cast<std::size_t>(Reward)] = true;
    // The result may come after this manager is gone (a scene change); the
    // handle keeps the callback from reaching a destroyed component.
    Ref<GameManager> self(*this);
    service->show(rewarded_placement, [self, Reward](ShowResult result) {
        if (GameManager* manager = self.get()) {
            // Cleared whatever the result, so an advert that was not finished can be asked for
            // again.
            manager->advert_showing_[static_cast<std::size_t>(Reward)] = false;
            manager->HandleShowResult(result);
        }
    });
}

void GameManager::HandleShowResult(ShowResult result) {
    // Any result other than Finished pays nothing.
    if (result == ShowResult::Finished) SetReward();
}

void GameManager::SetReward() {
    switch (Ads_Reward_) {
        case AdsReward::ressurect:
            if (pm) pm->Resurrect();
            break;
        case AdsReward::money:
            SetMoneyForRewardVideo();
            break;
        case AdsReward::doubleReward:
            if (ms && ms->box) ms->box->SetDoubleReward();
            break;
        case AdsReward::doubleMoneyRound:
            // Adds the round's money once here, and GameIsEnd adds it again: with 1000 banked and
            // a round of 200, this gives 1200 and the end of the round 1400.
            money_all = saturating_add(money_all, money_for_one_game);
            trace_banked(money_for_one_game, "doubled round");
            SaveMoney(false);
            is_rewardVideo_InGame_ = true;
            if (pm) pm->RewardDoubleMoneyEND();
            break;
    }
}

void GameManager::on_focus(bool focused) {
    // The game may be closed while it is in the background, so the balance is stored as soon as
    // focus goes; false leaves the menu's text alone.
    if (!focused) SaveMoney(false);
}

}  // namespace zw
