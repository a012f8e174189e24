/*
 * Sets up the player's state at the start of a round and launches the routines that run beside the
 * frame step: footsteps, an animation fade and regeneration. Pickups change health directly, while
 * money goes through the game manager and heat relief through the weapon in hand. The manager is
 * reached through the spawner, so on_start looks the spawner up before anything here needs it.
 */
#include "player/player_move.h"

#include "manager/game_manager.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/effects/particle_system.h"
#include "engine/input/input_system.h"
#include "engine/math/mathf.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/world.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/text.h"
#include "engine/visibility/renderer.h"
#include "player/camera_blood.h"
#include "player/improvments.h"
#include "waves/zombie_pool_test.h"
#include "weapons/guns.h"
#include "weapons/vibor_orujia.h"

namespace zw {

thread_local Joy_State PlayerMove::Js = Joy_State::left;

// The set-up comes before the first frame rather than at the object's
// creation, so that it follows the hand-over from the menu, which happens
// when the spawner is switched on.
void PlayerMove::on_start() {
    is_perks_selected = false;
    // The scene may leave the spawner to be found: there is one per scene.
    if (!zpt) zpt = world().find_object_of_type<ZombiePoolTest>();
    a_s_player = game_object().get_component<AudioSource>();
    start_routine(FootSteps());
    // Must come before auto_regenarationHP starts: its first tick runs at once and is skipped for
    // a dead player, which would put off the first healing by ten seconds.
    PlayerIsAlive = true;
    level_player = 1;
    // The same value GetCountExpForCurrentLevel gives for level 1; LVL_up replaces it from then
    // on.
    required_exp_for_lvl = 50.0f;
    nva = game_object().get_component<NavMeshAgent>();
    cor_pozvon = true;
    time_between_shot = 0.0f;
    anim = game_object().get_component<Animator>();
    if (exp_text) exp_anim = exp_text->game_object().get_component<Animator>();
    if (anim) anim->set_integer(hash_dirRun, 0);
    runAnim_layer = 2;
    // The fade uses anim without a check, so the test has to be made here. Layer 7 climbs from 0
    // to 1 in steps of 0.1, taking about 0.2 s.
    if (anim) start_routine(weight_UP_dlyaruk(0.0f, 7));
    start_routine(auto_regenarationHP());
}

// A step every 3 / speed seconds while the character moves: 0.6 s at speed 5.
Routine PlayerMove::FootSteps() {
    while (true) {
        // Read again for each step, so a speed change counts from the next wait. A speed of zero
        // or below falls back to one second, avoiding a division by zero.
        const double pace = speed_character > 0.0f ? 3.0 / static_cast<double>(speed_character) : 1.0;
        co_await wait_seconds(pace);
        // Tested after the wait, so standing still keeps the rhythm running silently. Fewer than
        // two clips also means silence.
        if (move_vector.sqr_magnitude() > 0.0f && GameManager::audio_in_game && a_s_player && footSteps.size() >= 2) {
            a_s_player->clip = footSteps[static_cast<std::size_t>(world().random().range(0, 2))];
            a_s_player->play();
        }
    }
}

void PlayerMove::TakeItem(ItemScript::TypeItem item) {
    switch (item) {
        case ItemScript::TypeItem::HP_pack: {
            const float before = HP_current;
            // At 85 of 100 health the pack gives 15, not 30, and the trace reports that smaller
            // gain.
            HP_current = clamp(HP_current + 30.0f, 0.0f, HP_max);
            SetTextToBar();
            world().trace().write("pickup_taken", {{"kind", "HP_pack"}, {"amount", HP_current - before},
                                                   {"health_before", before}, {"health_after", HP_current}});
            break;
        }
        case ItemScript::TypeItem::Money:
            if (GameManager* manager = game_manager()) {
                // The wave bonus grows by 3 per wave: wave 4 adds 12 to the draw.
                const int amount = world().random().range(10, 20) + 3 * ZombiePoolTest::wave_count;
                manager->IncreaseMoneyForRound(amount, text_roundMoney.get());
                world().trace().write("pickup_taken", {{"kind", "Money"}, {"amount", amount}});
            }
            break;
        case ItemScript::TypeItem::Patrons:
            TakeWeaponHeatPatrons();
            world().trace().write("pickup_taken", {{"kind", "Patrons"}, {"amount", 0}});
            break;
    }
}

void PlayerMove::TakeWeaponHeatPatrons() {
    if (now_gun_script) now_gun_script->DecreaseTempItem();
}

GameManager* PlayerMove::game_manager() const { return zpt ? zpt->gm_script.get() : nullptr; }

// True only once StopTimeDeath has finished slowing the game, and false again as soon as
// ResumeTimeDeath begins. Without a manager the game counts as running.
bool PlayerMove::game_is_paused() const {
    const GameManager* manager = game_manager();
    return manager != nullptr && manager->game_is_paused;
}

const Input* PlayerMove::input() const {
    const InputSystem* system = world().system<InputSystem>();
    return system != nullptr ? &system->input() : nullptr;
}

void PlayerMove::remap_clone_links(const CloneMap& map) {
    map(moveForwardRig);
    map(anim);
    map(autoReger_PS);
    map(nva);
    map(gods_Shield);
    map(now_gun_script);
    map(text_hp);
    map(mr_character);
    map(weapon_select);
    map(pbp_exp);
    map(multiple_exp_text_ALL);
    map(multiple_exp_text);
    map(exp_text);
    map(exp_anim);
    map(ps_ress_inst);
    map(a_s_player);
    map(text_roundMoney);
    map(level_player_text);
    map(ps_decleration);
    map(buton_reward_money_DOUBLE);
    map(cb);
    map(ps_ressurect);
    map(anim_pause_canvas);
    map(anim_canvas_lose);
    map(canvas_end_Game);
    map(improve);
    // Taken by reference so that the stored slots are remapped, not copies of them.
    for (GunsClass& slot : guns) {
        map(slot.gun);
        map(slot.script_this_gun);
    }
    for (Ref<Text>& text : texts_endGame) map(text);
}

}  // namespace zw
