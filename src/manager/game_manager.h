#pragma once
// The one component that lives through both scenes: banked money and the
// money of the current game, the pause flag, the sound switch and music, the
// equipment chosen in the menu, and the rewards of finished adverts.
#include <array>
#include <string>

#include "menu/menu_settings.h"
#include "engine/ads/advertising_service.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/storage/records.h"
#include "engine/visibility/mesh.h"

namespace zw {

class AudioSource;
class KeyValueStore;
class MenuScript;
class PlayerMove;
class Text;

enum class AdsReward { ressurect = 0, money = 1, doubleReward = 2, doubleMoneyRound = 3 };

class GameManager : public Cloneable<GameManager> {
public:
    bool game_is_paused = false;
    Ref<PlayerMove> pm;
    GraphicsSettings settings = GraphicsSettings::High;
    StartImprovments start_improvemts = StartImprovments::Nothing;
    int money_for_one_game = 0;
    int money_all = 0;
    Mesh skin_character;
    Ref<MenuScript> ms;
    CharacterEquipment char_data_for_game;
    // One per thread, for the same reason as the spawner's wave number; true
    // at every start of the program, never stored.
    static thread_local bool audio_in_game;

    void SetMS(MenuScript& menu);
    void SetAudioOffOn(bool set);
    void SetAudioInGame(bool set);
    void ShowRewardedVideo(AdsReward Reward);
    void GameIsEnd();
    void IncreaseMoneyForRound(int count, Text* text_money);
    void IncreaseMoney(int count);
    int GetMoney() const { return money_all; }
    bool DeceaseMoney(int count);
    void GameSceneLoadIsEnding(PlayerMove& player);
    void PauseGame();
    void ResumeGame();
    // The gift's doubling reward banks through here, as the menu's money paths do.
    void SaveMoney(bool save);

    AdsReward pending_reward() const { return Ads_Reward_; }
    // An advert asked for this reward has not reported yet.
    bool advert_showing(AdsReward reward) const { return advert_showing_[static_cast<std::size_t>(reward)]; }

    void on_start() override;
    void on_focus(bool focused) override;

private:
    void SetMoneyForGame();
    void SetMoneyForRewardVideo();
    void trace_banked(int amount, const char* source);
    void HandleShowResult(ShowResult result);
    void SetReward();
    static int read_banked_money(KeyValueStore& saved);
    AdvertisingService* adverts() const;
    KeyValueStore* store() const;
    void show_default_advert_if_ready();

    Ref<AudioSource> as_music_main_;
    AdsReward Ads_Reward_ = AdsReward::ressurect;
    std::array<bool, 4> advert_showing_{};
    bool first_game_ = true;
    bool is_rewardVideo_InGame_ = false;
};

}  // namespace zw
