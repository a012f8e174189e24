#pragma once
// The player component: it reads the two on-screen sticks each frame, moves
// the character through its navigation agent, turns and aims it, drives the
// run and aiming layers of its animation, and asks the weapon in hand for
// shots while fire is held. Its fields are the whole data of the player; the
// health, experience, perk and end-of-round operations build on them.
#include <array>
#include <string>
#include <vector>

#include "engine/animation/animator_names.h"
#include "engine/audio/audio_clip.h"
#include "engine/math/vector3.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/visibility/mesh.h"
#include "player/joy_state.h"
#include "zombies/item_script.h"

namespace zw {

class Animator;
class AudioSource;
class CameraBlood;
class GameManager;
class GameObject;
class Guns;
class Improvments;
class Input;
class NavMeshAgent;
class ParticleSystem;
class ProgressBar;
class Renderer;
class Slider;
class Text;
class ViborOrujia;
class ZombiePoolTest;

class PlayerMove : public Cloneable<PlayerMove> {
public:
    // One carried weapon: the object that is switched on and off, and its
    // weapon component.
    struct GunsClass {
        Ref<GameObject> gun;
        Ref<Guns> script_this_gun;
    };

    static constexpr int guns_slot_count = 8;
    static constexpr int layer_count_limit = 8;

    // Written by the frame step only; one per thread, so that rounds run
    // side by side keep their own.
    static thread_local Joy_State Js;

    Ref<Transform> moveForwardRig;
    float speed_character = 5.0f;
    float start_speed_character = 5.0f;
    float vert = 0.0f;
    float horiz = 0.0f;
    Ref<Animator> anim;
    float save_vert = 0.0f;
    float save_horiz = 0.0f;
    bool vert_Move = false;
    bool horiz_Move = false;
    float weight_down = 0.0f;
    int runAnim_layer = 0;
    std::vector<GunsClass> guns = std::vector<GunsClass>(guns_slot_count);
    std::string gun_in_hand;
    float time_between_shot = 0.0f;
    bool is_shhot = false;
    Vector3 rot_right;
    float save_horiz_right = 0.0f;
    bool cor_pozvon = false;
    float save_vert_mouse = 0.0f;
    bool is_cast_laser = false;
    float time_shooting = 0.0f;
    float time_beetwen_guns = 0.0f;
    bool peregrev = false;
    bool shhot = false;
    bool okolo_steni = false;
    float auto_regen_HP_count = 5.0f;
    Ref<ParticleSystem> autoReger_PS;
    Vector3 move_vector;
    int count_zombie_killed = 0;
    const int hash_dirRun = animator_name_id("DirRun");
    const int hash_shoot = animator_name_id("Shoot");
    const int hash_pozvon = animator_name_id("Pozvon");
    const int hash_TwoJoy = animator_name_id("TwoJoy");
    const int hash_Horiz = animator_name_id("Horiz");
    const int hash_Vert = animator_name_id("Vert");
    const int hash_TestUP = animator_name_id("TestUP");
    const int hash_MouseX = animator_name_id("MouseX");
    static constexpr const char* mouseX_const = "Mouse X";
    static constexpr const char* mouseY_const = "Mouse Y";
    static constexpr const char* vertical_const = "Vertical";
    static constexpr const char* horizontal_const = "Horizontal";
    bool PlayerIsAlive = false;
    Ref<NavMeshAgent> nva;
    Ref<ParticleSystem> gods_Shield;
    float sens = 100.0f;
    float test_Y = 0.0f;
    float test_X = 0.0f;
    float HP_current = 100.0f;
    float HP_max = 100.0f;
    RoutineHandle cor_pozvon_back;
    Ref<Guns> now_gun_script;
    Ref<ProgressBar> text_hp;
    int level_player = 0;
    Ref<CameraBlood> cb;
    Ref<Renderer> mr_character;
    Ref<ViborOrujia> weapon_select;
    Ref<ZombiePoolTest> zpt;
    RoutineHandle cor_run_layers;
    Ref<ProgressBar> pbp_exp;
    float exp_current = 0.0f;
    float required_exp_for_lvl = 0.0f;
    Ref<Improvments> improve;
    RoutineHandle cor_exp;
    int multiple_exp = 0;
    Ref<GameObject> multiple_exp_text_ALL;
    Ref<Text> multiple_exp_text;
    Ref<Text> exp_text;
    Ref<Animator> exp_anim;
    float summ_increased_exp = 0.0f;
    float how_long_wait = 0.0f;
    int count_decleration = 0;
    Ref<GameObject> ps_ressurect;
    Ref<ParticleSystem> ps_ress_inst;
    float Armor = 100.0f;
    bool pause_ = false;
    std::array<float, layer_count_limit> anim_data{};
    Ref<AudioSource> a_s_player;
    std::vector<AudioClip> footSteps;
    Ref<Animator> anim_pause_canvas;
    Ref<Animator> anim_canvas_lose;
    std::vector<Ref<Text>> texts_endGame = std::vector<Ref<Text>>(3);
    Ref<Animator> canvas_end_Game;
    Ref<Text> text_roundMoney;
    Ref<Text> level_player_text;
    RoutineHandle toxicHarch;
    float time_decleration_HARCH = 0.0f;
    Ref<ParticleSystem> ps_decleration;
    Ref<GameObject> buton_reward_money_DOUBLE;
    bool is_perks_selected = false;
    // `time_shooting` as it was when the pending request was made. The
    // release comes a frame later, by when another frame of fire has been
    // counted; the spread is taken from this so the first shot goes straight.
    float fire_time_of_request = 0.0f;

    // Health: hits through armour, the blood overlay, regeneration, death
    // and resurrection.
    void GetDamaged(float damage, float angle);
    // Animation events at the ends of the death and resurrection clips.
    void DeathAnimEnd();
    void ResEnd();
    // The lose panel's resurrection button: a rewarded advert, and
    // Resurrect() once it has finished.
    void RewardedRes();
    // Does nothing while the player is alive or already coming back.
    void Resurrect();

    // Experience: kills, combos, levels.
    void SetExp(float count);
    void CheckExpForLVLUP();
    int PLAYER_LEVEL() const { return level_player; }
    // Experience needed within `level` for the next one: 50, 100, 150, 250, ...
    static float GetCountExpForCurrentLevel(int level);

    // Perks: the chooser's six, and one no perk number reaches.
    void IncreaseDamagePerk();
    void IncreaseSpeedShootingPerk();
    void DecreaseHeatSpeedPerk();
    void IncreseSpeedCharacter();
    void IncreaseHPCharacter();
    void ImproveArmorCharacter();
    void ImproveHPRegenCharacter();

    // Toxic slow-downs: spit hits and puddles.
    void IncreaseDeclerationFromHarch();
    void IncreaseCountDeclerationFromToxicTrigger();
    void DecreaseCountDeclerationFromToxicTrigger();

    // The end of the round: the lose panel's give-up button, the doubling
    // advert and the way back to the menu.
    void EndGamePanel();
    // The pause panel's way out: the round ends as giving up after a death
    // ends it, with the end-of-round panel over the stopped game.
    void QuitRound();
    void DoubleRewardForRound();
    void RewardDoubleMoneyEND();
    void MainMenu();
    // Listener operations of an advertising service; only the last acts.
    void onRewardedVideoLoaded() {}
    void onRewardedVideoFailedToLoad() {}
    void onRewardedVideoShown() {}
    void onRewardedVideoFinished(int /*amount*/, const std::string& /*name*/) {}
    void onRewardedVideoClosed(bool finished);

    // A pickup the player walked over.
    void TakeItem(ItemScript::TypeItem item);

    // Fire.
    void Shooting();
    void is_ShootingPanel();

    // Hand poses, sensitivity, pause and the hand-over from the menu.
    void Change_Hand(int layer_number);
    void changeSens(const Slider& slider);
    void SetPause();
    // The player's pause is on, or one of its time ramps (pause, death,
    // resurrection) is running: the time scale is the player's.
    bool holds_time_scale() const { return pause_ || is_running(time_ramp_); }

    // Carrying weapons: the hand-over, and the animation event of the draw
    // and put-away clips.
    void FollowDelegats(const std::string& names_of_followers, const Mesh& mesh);
    void Gun(const std::string& name_gun);
    void SetActiveGun(const std::string& name_gun);
    void DeactivateGun(const std::string& name_gun);

    void on_start() override;
    void on_frame() override;
    void remap_clone_links(const CloneMap& map) override;

private:
    // The frame step and its four stick modes.
    void left_only_step(const Input& input, float s, float dt);
    void both_sticks_step(const Input& input, float s, float dt);
    void right_only_step(const Input& input, float s, float dt);
    void no_stick_step();
    void vertical_aim(const Input& input, float s);
    void fire(float dt);
    void turn(float r);
    void run_layer_fade_out();
    void move(float s, float dt);
    void write_stick(int hash, float value);
    bool game_is_paused() const;
    const Input* input() const;

    // Timed routines.
    Routine weight_DOWN(float now_weight);
    Routine weight_DOWN_dlyaruk(float now_weight, int layer);
    Routine weight_UP_dlyaruk(float now_weight, int layer);
    Routine Cor_anim_To_null(float now_weigth, int hash_anim);
    Routine StopTimeDeath();
    Routine ResumeTimeDeath();
    Routine FootSteps();
    Routine auto_regenarationHP();
    Routine gods_shield();
    Routine waitforSetExp();
    Routine waitCheck();
    Routine toxicHarchCor();
    void end_spit_slow_down();
    void end_spit_slow_down_left_by_death();
    // Starts a time ramp in place of the one running, so two never fight
    // over the time scale.
    void start_time_ramp(Routine ramp);

    void DeathPlayer();
    void IncreaseExp(float countIncrease, int multiple);
    void SetTextExp(float countExp, int mult);
    void SetValueEXP();
    void LVL_up();
    void show_figure(std::size_t entry, int value);

    void fade_out_layer(int layer, float from);
    void fade_in_layer(int layer);
    void SetStartImprovments(const Mesh& mesh);
    void SetSkinPers(const Mesh& mr);
    int NameWeaponInInt(const std::string& name) const;
    void switch_slot(int slot, bool on);
    GameManager* game_manager() const;
    void SetTextToBar();
    void TakeWeaponHeatPatrons();

    const int hash_MultSpeed = animator_name_id("MultSpeed");
    RoutineHandle time_ramp_;
    bool resurrecting_ = false;
    bool round_quit_ = false;  // QuitRound ended the round: nothing resumes it
};

}  // namespace zw
