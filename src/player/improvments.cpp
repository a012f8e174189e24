#include "player/improvments.h"

#include <algorithm>
#include <array>
#include <tuple>

#include "manager/game_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/math/mathf.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "player/player_move.h"
#include "player/time_ramp.h"
#include "waves/zombie_pool_test.h"
#include "weapons/guns.h"

namespace zw {
namespace {

// The dimming moves by 81 % of 0.025 per ramp step, so it reaches about 0.48
// by the end of the ramp and is then set to 0.5.
constexpr float fade_step = 0.025f;
constexpr float fade_share = 0.81f;

}  // namespace

// With nothing to offer there is nothing to stop the game for; a surplus
// still levels up one level at a time.
void Improvments::NewLevel() {
    if (!has_perks()) {
        if (pm) pm->CheckExpForLVLUP();
        return;
    }
    if (busy_) {
        ++levels_waiting_;
        return;
    }
    busy_ = true;
    game_object().set_active(true);
    start_routine(fade_with_time());
}

// Switched off from outside while busy (the scene going), nothing is owed.
void Improvments::on_disable() {
    busy_ = false;
    levels_waiting_ = 0;
    fully_open_ = false;
}

Routine Improvments::fade_with_time() {
    // The player's pause owns the time scale until it is lifted and its
    // ramp back up is over; two ramps at once would hold each other near 1.
    // The wait captures nothing but `this`: built with GCC 12, a handle
    // captured by value here was released twice (the address sanitizer
    // caught it).
    if (player_holds_time_scale()) co_await wait_until([this] { return !player_holds_time_scale(); });
    Clock& clock = world().clock();
    if (pm) pm->is_perks_selected = true;
    clock.set_time_scale(1.0f);
    set_fade(0.0f);
    ResetPerks();
    while (time_ramp::step_down(clock)) {
        set_fade(lerp(alpha_, alpha_ + fade_step, fade_share));
        co_await wait_seconds(time_ramp::step_seconds);
    }
    if (perks) perks->set_active(true);
    if (GameManager* manager = game_manager()) manager->game_is_paused = true;
    set_fade(open_alpha);
    clock.set_time_scale(0.0f);
    fully_open_ = true;
}

bool Improvments::player_holds_time_scale() const { return pm && pm->holds_time_scale(); }

void Improvments::EventThisButton(int button) {
    if (world().clock().time_scale() != 0.0f) return;
    if (button < 1 || button > button_count) return;
    const int perk = clicked_perks[static_cast<std::size_t>(button - 1)];
    world().trace().write("perk_taken", {{"perk", perk}, {"button", button}});
    const PerkValues before = perk_values();
    WhatButton(perk);
    trace_changes(perk, before, perk_values());
}

Improvments::PerkValues Improvments::perk_values() const {
    PerkValues values;
    if (!pm) return values;
    if (const Guns* gun = pm->now_gun_script.get()) {
        values.Damage = gun->Damage;
        values.time_betwen_shoots = gun->time_betwen_shoots;
        values.multiple_temp = gun->multiple_temp;
    }
    values.start_speed_character = pm->start_speed_character;
    values.Armor = pm->Armor;
    values.HP_max = pm->HP_max;
    return values;
}

// One line per value the perk moved, by the value's own name.
void Improvments::trace_changes(int perk, const PerkValues& before, const PerkValues& after) {
    const std::array<std::tuple<const char*, float, float>, 6> values{{
        {"Damage", before.Damage, after.Damage},
        {"time_betwen_shoots", before.time_betwen_shoots, after.time_betwen_shoots},
        {"multiple_temp", before.multiple_temp, after.multiple_temp},
        {"start_speed_character", before.start_speed_character, after.start_speed_character},
        {"Armor", before.Armor, after.Armor},
        {"HP_max", before.HP_max, after.HP_max},
    }};
    for (const auto& [name, was, now] : values) {
        if (was != now) world().trace().write("perk_changed", {{"perk", perk}, {"value", name}, {"before", was}, {"after", now}});
    }
}

// A second tap, or one that reaches a chooser not fully open, does nothing:
// the closing ramp runs once.
void Improvments::Resume() {
    if (!fully_open_) return;
    fully_open_ = false;
    world().clock().set_time_scale(0.1f);
    start_routine(ResumeCor());
}

Routine Improvments::ResumeCor() {
    Clock& clock = world().clock();
    if (achivments_sound) achivments_sound->stop();
    if (perks) perks->set_active(false);
    clock.set_time_scale(0.0f);
    set_fade(open_alpha);
    if (GameManager* manager = game_manager()) manager->game_is_paused = false;
    while (time_ramp::step_up(clock)) {
        set_fade(lerp(alpha_, alpha_ - fade_step, fade_share));
        co_await wait_seconds(time_ramp::step_seconds);
    }
    set_fade(0.0f);
    clock.set_time_scale(1.0f);
    if (pm) pm->CheckExpForLVLUP();
    if (levels_waiting_ > 0) {
        --levels_waiting_;
        start_routine(fade_with_time());
        co_return;
    }
    if (pm) pm->is_perks_selected = false;
    busy_ = false;
    // Switching the chooser off ends this routine too; nothing follows.
    game_object().set_active(false);
}

void Improvments::ResetPerks() {
    if (GameManager::audio_in_game && achivments_sound) achivments_sound->play();
    clicked_perks.fill(not_drawn);
    for (int slot = 0; slot < button_count; ++slot) draw_slot(slot);
    world().trace().write("perk_offered", {{"perks", clicked_perks}});
}

bool Improvments::is_perkSelect(int i) const {
    return std::find(clicked_perks.begin(), clicked_perks.end(), i) == clicked_perks.end();
}

bool Improvments::has_perks() const {
    return std::any_of(improves.begin(), improves.end(),
                       [](const ImproveData& perk) { return perk.number_of_improvemt != not_drawn; });
}

bool Improvments::any_left_to_draw() const {
    return std::any_of(improves.begin(), improves.end(),
                       [this](const ImproveData& perk) { return is_perkSelect(perk.number_of_improvemt); });
}

// Every entry is equally likely at each draw and one already shown is drawn
// again. A catalogue with fewer different perks than buttons leaves the
// remaining buttons hidden instead of drawing for ever.
void Improvments::draw_slot(int slot) {
    PerkStruct& shown = buttons_perk[static_cast<std::size_t>(slot)];
    if (!any_left_to_draw()) {
        if (shown.button) shown.button->set_active(false);
        return;
    }
    const int count = static_cast<int>(improves.size());
    const ImproveData* drawn = nullptr;
    do {
        drawn = &improves[static_cast<std::size_t>(world().random().range(0, count))];
    } while (!is_perkSelect(drawn->number_of_improvemt));
    clicked_perks[static_cast<std::size_t>(slot)] = drawn->number_of_improvemt;
    if (shown.img) shown.img->sprite = drawn->sprite_of_improvment;
    if (shown.text_perk) shown.text_perk->text = drawn->text_of_improvment;
    if (shown.button) shown.button->set_active(true);
}

void Improvments::WhatButton(int clicked_perk) {
    if (!pm) return;
    switch (clicked_perk) {
        case 0: pm->IncreaseDamagePerk(); break;
        case 1: pm->IncreaseSpeedShootingPerk(); break;
        case 2: pm->DecreaseHeatSpeedPerk(); break;
        case 3: pm->IncreseSpeedCharacter(); break;
        case 4: pm->IncreaseHPCharacter(); break;
        case 5: pm->ImproveArmorCharacter(); break;
        default: break;
    }
}

void Improvments::set_fade(float alpha) {
    alpha_ = alpha;
    if (fade_image) fade_image->color = Color{0.0f, 0.0f, 0.0f, alpha};
}

// The scene may leave the spawner unset: the player knows it.
GameManager* Improvments::game_manager() const {
    const ZombiePoolTest* spawner = zpt ? zpt.get() : (pm ? pm->zpt.get() : nullptr);
    return spawner != nullptr ? spawner->gm_script.get() : nullptr;
}

void Improvments::remap_clone_links(const CloneMap& map) {
    map(fade_image);
    map(perks);
    map(achivments_sound);
    for (PerkStruct& button : buttons_perk) {
        map(button.img);
        map(button.text_perk);
        map(button.button);
    }
}

}  // namespace zw
