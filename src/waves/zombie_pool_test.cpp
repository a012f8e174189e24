/*
 * Runs the waves of a game scene as a loop between spawn routines and returning zombies. A routine
 * sends out batches 5 seconds apart; each batch takes switched-off zombies from the pools first
 * and clones the rest, and every zombie put into play raises the living count. A zombie given back
 * lowers that count, and the one that brings it to zero pays for the wave and starts the next
 * routine. The wave number counts from 1 while the record index counts from 0, so the number of a
 * cleared wave is also the index of the record after it.
 */
#include "waves/zombie_pool_test.h"

#include <algorithm>
#include <string>

#include "manager/game_manager.h"
#include "menu/runtime_baking_nma.h"
#include "engine/animation/animator.h"
#include "engine/log/log.h"
#include "engine/scene/world.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "player/player_move.h"
#include "waves/has_spawn_visible.h"
#include "waves/money_for_rouind.h"

namespace zw {

thread_local int ZombiePoolTest::wave_count = 0;
thread_local Event<> ZombiePoolTest::set_;

namespace {
constexpr double seconds_between_batches = 5.0;
constexpr ZombieType pool_order[] = {ZombieType::Walking,   ZombieType::Shooting, ZombieType::Running,
                                     ZombieType::Explosing, ZombieType::Crawling, ZombieType::Toxic};
}  // namespace

// Runs before on_start, which relies on the table and the pools being ready. length_array_ is the
// index of the last record, not a size: 4 for five records, -1 for an empty table.
void ZombiePoolTest::on_enable() {
    length_array_ = static_cast<int>(WaveConstructor1.size()) - 1;
    wave_count = 0;
    gm_script = world().find_object_of_type<GameManager>();
    if (rbNMA) rbNMA->Baking(gm_script.get(), pm.get());
    // try_emplace leaves an existing pool as it is, so switching the spawner on again loses no
    // pooled zombies.
    for (ZombieType kind : pool_order) dictionary_poll.try_emplace(kind);
    if (togle_audio) togle_audio->set_is_on(GameManager::audio_in_game);
}

void ZombiePoolTest::on_start() {
    // The event is static and outlives any one spawner, so subscriptions from an earlier scene on
    // this thread have to go first.
    set_.clear();
    count_now_alive_ = 0;
    count_instant = 0;
    wave_count = 0;
    if (!WaveConstructor1.empty()) start_routine(spawn_waves(WaveConstructor1[0].count_spawns_in_wave));
    // The first re-aim comes after 0.2 seconds, then one every 0.5 seconds.
    start_repeating(repeat, 0.2f, 0.5f, [this] { Repeat(); });
}

// gm_script needs no entry, because on_enable looks it up in the world again.
void ZombiePoolTest::remap_clone_links(const CloneMap& map) {
    map(pm);
    map(rbNMA);
    map(togle_audio);
    map(text_wave_count);
    map(pbp_count_zombies);
    map(mfR);
    for (Ref<GameObject>& point : spawn_points) map(point);
}

void ZombiePoolTest::Repeat() {
    if (!set_.empty()) set_.fire();
}

void ZombiePoolTest::SetAudio(bool is_on) {
    if (gm_script) gm_script->SetAudioInGame(is_on);
}

// Gives the slot of a kind in all_animators, or -1 for a value outside the enum. give_controller
// uses the result as an index without a check, so such kinds must be turned away earlier, as
// RepeatLastWave does.
int ZombiePoolTest::ReturnArrayIndexOfAnimators(ZombieType type) {
    switch (type) {
        case ZombieType::Walking: return 0;
        case ZombieType::Running: return 1;
        case ZombieType::Crawling: return 2;
        case ZombieType::Shooting: return 3;
        case ZombieType::Explosing: return 5;
        case ZombieType::Toxic: return 4;
    }
    return -1;
}

// Must be called once for each time a zombie is put into play: a second call would pool it twice
// and lower the living count twice.
void ZombiePoolTest::Zombie_SetActiveFalse(Zombies& zombie) {
    // The key is the zombie's own kind, while a batch looks under the kind of its wave entry. The
    // two must agree for the zombie to be reused by that entry.
    dictionary_poll[zombie.zombie_type].emplace_back(zombie);
    world().trace().write("zombie_returned", {{"zombie", zombie.serial},
                                              {"kind", zombie_type_name(zombie.zombie_type)}});
    zombie.game_object().set_active(false);
    --count_now_alive_;
    SetTextCountZombie();
    if (count_now_alive_ > 0) return;
    world().trace().write("wave_cleared", {{"number", wave_count}, {"money", wave_count * 10}});
    if (mfR) mfR->SetMoneyCount(wave_count * 10);
    // With five records, clearing wave 4 starts record 4, the last one; clearing wave 5 fails this
    // test and goes on to the enlarged repetitions.
    if (wave_count < static_cast<int>(WaveConstructor1.size())) {
        log::debug("wave " + std::to_string(wave_count) + " cleared; next authored wave");
        start_routine(spawn_waves(WaveConstructor1[static_cast<std::size_t>(wave_count)].count_spawns_in_wave));
    } else {
        log::debug("wave " + std::to_string(wave_count) + " cleared; repeating the last wave, enlarged");
        start_routine(spawn_repeat(WaveConstructor1[static_cast<std::size_t>(length_array_)].count_spawns_in_wave));
    }
}

// Repetitions past the table share the last record: with five records, index 7 gives record 4. The
// table must not be empty, which both callers check first.
const WaveConstructor& ZombiePoolTest::progress_record() const {
    const int index = now_wave_ < length_array_ ? now_wave_ : length_array_;
    return WaveConstructor1[static_cast<std::size_t>(index)];
}

// Reads now_wave_ through progress_record, so the routine has to set that index before calling
// this.
void ZombiePoolTest::SetStartWaveCount() {
    if (!pbp_count_zombies || WaveConstructor1.empty()) return;
    pbp_count_zombies->current = 0.0f;
    pbp_count_zombies->maximum = static_cast<float>(progress_record().count_zombies_in_wave);
}

void ZombiePoolTest::SetTextCountZombie() {
    if (!pbp_count_zombies || WaveConstructor1.empty()) return;
    const int total = progress_record().count_zombies_in_wave;
    pbp_count_zombies->current = static_cast<float>(total - count_now_alive_);
    pbp_count_zombies->maximum = static_cast<float>(total);
}

Routine ZombiePoolTest::spawn_waves(int count_wave_in_wave) {
    // The index is taken before the number goes up: the first wave has index 0 and number 1.
    // Barrel blasts scale their damage by that number too.
    now_wave_ = wave_count;
    wave_count += 1;
    if (text_wave_count) text_wave_count->text = std::to_string(wave_count);
    if (now_wave_ < static_cast<int>(WaveConstructor1.size())) {
        trace_wave_started(WaveConstructor1[static_cast<std::size_t>(now_wave_)]);
    }
    // Three batches come at 0, 5 and 10 seconds; the wait after the last one only delays the end
    // of the routine.
    for (int i = 0; i < count_wave_in_wave; ++i) {
        if (i == 0) SetStartWaveCount();
        SpawnAtTypes(now_wave_);
        co_await wait_seconds(seconds_between_batches);
    }
}

// The enlargements are written into the last record itself, so each
// repetition grows on the one before; a new game scene starts from the table.
Routine ZombiePoolTest::spawn_repeat(int count_wave_in_wave) {
    now_wave_ = wave_count;
    wave_count += 1;
    if (text_wave_count) text_wave_count->text = std::to_string(wave_count);
    // Counts how far the wave is past the last record. With five records the sixth wave has 5 - 4
    // = 1 and adds 2 zombies per entry, the seventh adds 4, so an entry of 10 goes to 12 and then
    // 16.
    const int raznica = now_wave_ - length_array_;
    WaveConstructor& wc_repeat = WaveConstructor1.back();
    for (TypesData& entry : wc_repeat.types_zombies_in_wave) {
        // Shooting zombies keep their authored count however long the game lasts.
        if (entry.Type_Zombie.zombie_type == ZombieType::Shooting) continue;
        entry.count += 2 * raznica;
        // The wave's total grows by the same amount as the entry, which keeps the progress bar's
        // maximum in step.
        wc_repeat.count_zombies_in_wave += 2 * raznica;
    }
    trace_wave_started(wc_repeat);
    for (int i = 0; i < count_wave_in_wave; ++i) {
        RepeatLastWave(WaveConstructor1.back());
        if (i == 0) SetStartWaveCount();
        co_await wait_seconds(seconds_between_batches);
    }
}

void ZombiePoolTest::SpawnAtTypes(int count_wave) {
    if (count_wave < 0 || count_wave >= static_cast<int>(WaveConstructor1.size())) return;
    RepeatLastWave(WaveConstructor1[static_cast<std::size_t>(count_wave)]);
}

// One batch of the given record: the batch spawning of an authored wave and
// of an enlarged repetition are the same steps.
void ZombiePoolTest::RepeatLastWave(const WaveConstructor& wave) {
    // Also guards the division by the number of batches below.
    if (wave.count_spawns_in_wave <= 0) return;
    for (const TypesData& entry : wave.types_zombies_in_wave) {
        // The loader refuses such a kind; a table built by hand still must
        // not reach past the controller slots with it.
        if (ReturnArrayIndexOfAnimators(entry.Type_Zombie.zombie_type) < 0) {
            log::error("a wave entry names zombie kind " +
                       std::to_string(static_cast<int>(entry.Type_Zombie.zombie_type)) + ", none of the six; it spawns nothing");
            continue;
        }
        // Whole division: 20 zombies over 4 batches give 5 each, and 22 still give 5, with the
        // remaining 2 not spawned.
        const int share = entry.count / wave.count_spawns_in_wave;
        std::vector<Ref<Zombies>>& pool = dictionary_poll[entry.Type_Zombie.zombie_type];
        // Destroyed zombies leave the pool before it is counted, because take_from_pool uses its
        // entries without a null check.
        std::erase_if(pool, [](const Ref<Zombies>& z) { return !z; });
        const int pooled = static_cast<int>(pool.size());
        if (pooled >= share) {
            take_from_pool(pool, share);
        } else {
            // With a share of 8 and 3 in the pool, 5 are cloned and the 3 are reused. Clones enter
            // a pool only when they are given back.
            for (int made = 0; made < share - pooled; ++made) clone_zombie(entry.Type_Zombie);
            take_from_pool(pool, pooled);
        }
    }
}

// Needs at least `count` living entries in the pool. They are taken from the front and erased
// together after the loop, since erasing inside it would shift the indices.
void ZombiePoolTest::take_from_pool(std::vector<Ref<Zombies>>& pool, int count) {
    for (int j = 0; j < count; ++j) {
        const Vector3 position = choose_spawn_position();
        Zombies* zombie = pool[static_cast<std::size_t>(j)].get();
        list_for_removing.push_back(zombie);
        // The zombie is moved while still switched off, so it does not appear for a moment where
        // it was last put away.
        zombie->transform().set_position(position);
        zombie->game_object().set_active(true);
        ++count_now_alive_;
        trace_spawn(*zombie, position, true);
    }
    std::erase_if(pool, [this](const Ref<Zombies>& z) {
        return std::find(list_for_removing.begin(), list_for_removing.end(), z.get()) != list_for_removing.end();
    });
    list_for_removing.clear();
}

void ZombiePoolTest::clone_zombie(const ZombiesTypes& kind) {
    const Vector3 position = choose_spawn_position();
    const auto& templates = kind.zombie_prefabs;
    const int r = world().random().range(0, static_cast<int>(templates.size()));
    const GameObject* original = templates.empty() ? nullptr : templates[static_cast<std::size_t>(r)].get();
    // Covers both an empty template list and a template that has been destroyed; nothing has been
    // counted as alive yet.
    if (original == nullptr) {
        log::error("a wave names a zombie kind without a template; no zombie is cloned");
        return;
    }
    GameObject& clone = world().instantiate(*original, position, Quaternion::identity());
    Zombies* zombie = clone.get_component<Zombies>();
    // Only a zombie ever gives itself back; counting anything else as alive
    // would keep its wave from ending.
    if (zombie == nullptr) {
        log::error("the zombie template \"" + original->name() + "\" has no zombie behaviour; its clone is removed");
        world().destroy(clone);
        return;
    }
    ++count_now_alive_;
    give_controller(clone, kind.zombie_type);
    // Priority takes the counter before the step and serial after it: the first clone gets
    // priority 0 and serial 1. take_from_pool assigns neither again.
    zombie->priority = count_instant;
    ++count_instant;
    zombie->serial = count_instant;
    zombie->zpt = *this;
    zombie->player_sc = pm;
    trace_spawn(*zombie, position, false);
}

// Called once wave_count has gone up and any enlargement is done, so the trace shows the wave as
// it will be played.
void ZombiePoolTest::trace_wave_started(const WaveConstructor& wave) {
    world().trace().write("wave_started", {{"number", wave_count},
                                           {"batches", wave.count_spawns_in_wave},
                                           {"total", wave.count_zombies_in_wave}});
}

// The point is found again by its place; -1 when the zombie came from the
// spawner itself, for want of a point.
void ZombiePoolTest::trace_spawn(const Zombies& zombie, Vector3 position, bool reused) {
    Trace& trace = world().trace();
    if (!trace.listening()) return;
    // Exact comparison works because choose_spawn_position returned this very position from a
    // point. Of two points in the same place, the first is reported.
    const auto found = std::find_if(spawn_points.begin(), spawn_points.end(), [&](const Ref<GameObject>& p) {
        return p && p->transform().position() == position;
    });
    const bool at_point = found != spawn_points.end();
    const HasSpawnVisible* visible = at_point ? (*found)->get_component<HasSpawnVisible>() : nullptr;
    trace.write("zombie_spawned", {{"zombie", zombie.serial},
                                   {"kind", zombie_type_name(zombie.zombie_type)},
                                   {"reused", reused},
                                   {"spawn_point", at_point ? static_cast<long>(found - spawn_points.begin()) : -1L},
                                   {"visible", visible != nullptr && visible->IsSpawnVisible()}});
}

void ZombiePoolTest::give_controller(GameObject& clone, ZombieType kind) {
    const int slot = ReturnArrayIndexOfAnimators(kind);
    const auto& controllers = all_animators[static_cast<std::size_t>(slot)].animator_controllers;
    // A kind without controllers leaves the clone with whatever its template gave it.
    if (controllers.empty()) return;
    const int pick = world().random().range(0, static_cast<int>(controllers.size()));
    if (Animator* animator = clone.get_component<Animator>()) {
        animator->set_controller(controllers[static_cast<std::size_t>(pick)]);
    }
}

namespace {

// A point the graphics levels destroyed is no place to spawn.
bool hidden(const Ref<GameObject>& point) {
    if (!point) return false;
    const HasSpawnVisible* visible = point->get_component<HasSpawnVisible>();
    // A point without a HasSpawnVisible component counts as hidden, and so may be used at any
    // time.
    return visible == nullptr || !visible->IsSpawnVisible();
}

}  // namespace

Vector3 ZombiePoolTest::choose_spawn_position() {
    const int count = static_cast<int>(spawn_points.size());
    if (std::any_of(spawn_points.begin(), spawn_points.end(), hidden)) {
        // Draws again until a hidden point comes up, giving each hidden point the same chance. The
        // check above guarantees that there is one, so the loop ends.
        while (true) {
            const Ref<GameObject>& point = spawn_points[static_cast<std::size_t>(world().random().range(0, count))];
            if (hidden(point)) return point->transform().position();
        }
    }
    // Every point is on screen: rather than hold the wave up until one turns
    // away, take the point farthest from the player, where a newcomer is
    // least likely to be noticed and takes longest to arrive.
    const GameObject* farthest = nullptr;
    // Without a player, distances are measured from the spawner itself.
    const Vector3 player = pm ? pm->transform().position() : transform().position();
    for (const Ref<GameObject>& point : spawn_points) {
        if (!point) continue;
        // Only a strictly greater distance replaces the choice, so of equally far points the
        // earliest in the list wins.
        if (farthest == nullptr || Vector3::distance(point->transform().position(), player) >
                                       Vector3::distance(farthest->transform().position(), player)) {
            farthest = point.get();
        }
    }
    if (farthest != nullptr) return farthest->transform().position();
    // No point is left at all: the zombies still come, from the spawner, so
    // that the wave can be fought and cleared.
    log::error("the spawner has no spawn point left; zombies appear at the spawner");
    return transform().position();
}

}  // namespace zw
