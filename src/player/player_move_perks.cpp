// The perks the chooser applies, and the toxic slow-downs that the speed
// perk has to respect.
#include "engine/effects/particle_system.h"
#include "player/player_move.h"
#include "weapons/guns.h"

namespace zw {
namespace {

constexpr float speed_perk_share = 0.05f;
constexpr float health_perk_share = 0.5f;
constexpr float armour_perk_share = 0.1f;
constexpr float regeneration_perk_step = 3.0f;
constexpr float slowed_speed_share = 0.6f;
constexpr float spit_slow_seconds = 5.0f;
constexpr double spit_tick_seconds = 1.0;

}  // namespace

// The weapon perks change only the weapon in hand at the moment of the choice.
void PlayerMove::IncreaseDamagePerk() {
    if (now_gun_script) now_gun_script->IncreaseDamageThisGun();
}

void PlayerMove::IncreaseSpeedShootingPerk() {
    if (now_gun_script) now_gun_script->IncreseSpeedShoting();
}

void PlayerMove::DecreaseHeatSpeedPerk() {
    if (now_gun_script) now_gun_script->DecreaseMultipleTemprature();
}

// A slowed player stays slowed; the faster speed comes when the last
// slow-down ends.
void PlayerMove::IncreseSpeedCharacter() {
    start_speed_character = start_speed_character + start_speed_character * speed_perk_share;
    if (count_decleration != 0) return;
    speed_character = start_speed_character;
    if (ps_decleration) ps_decleration->stop();
}

void PlayerMove::IncreaseHPCharacter() {
    HP_max = HP_max + HP_max * health_perk_share;
    HP_current = HP_max;
    SetTextToBar();
}

void PlayerMove::ImproveArmorCharacter() { Armor = Armor + Armor * armour_perk_share; }

void PlayerMove::ImproveHPRegenCharacter() { auto_regen_HP_count += regeneration_perk_step; }

void PlayerMove::IncreaseDeclerationFromHarch() {
    if (toxicHarch) {
        time_decleration_HARCH += spit_slow_seconds;
        return;
    }
    ++count_decleration;
    time_decleration_HARCH = spit_slow_seconds;
    toxicHarch = start_routine(toxicHarchCor());
}

Routine PlayerMove::toxicHarchCor() {
    speed_character = start_speed_character * slowed_speed_share;
    while (time_decleration_HARCH > 0.0f) {
        co_await wait_seconds(spit_tick_seconds);
        if (ps_decleration) ps_decleration->play();
        time_decleration_HARCH -= 1.0f;
    }
    end_spit_slow_down();
}

void PlayerMove::end_spit_slow_down() {
    time_decleration_HARCH = 0.0f;
    toxicHarch = RoutineHandle{};
    --count_decleration;
    if (count_decleration == 0) {
        speed_character = start_speed_character;
        if (ps_decleration) ps_decleration->stop();
    }
}

// Death stopped the spit's routine with its source still counted; a
// resurrected player would otherwise stay slowed for the rest of the round.
// Puddles keep their sources: they give them back as the player leaves.
void PlayerMove::end_spit_slow_down_left_by_death() {
    if (toxicHarch) end_spit_slow_down();
}

void PlayerMove::IncreaseCountDeclerationFromToxicTrigger() {
    ++count_decleration;
    if (ps_decleration) ps_decleration->play();
    speed_character = start_speed_character * slowed_speed_share;
}

void PlayerMove::DecreaseCountDeclerationFromToxicTrigger() {
    --count_decleration;
    if (count_decleration != 0) return;
    if (ps_decleration) ps_decleration->stop();
    speed_character = start_speed_character;
}

}  // namespace zw
