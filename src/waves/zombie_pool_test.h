#pragma once
// The one spawner of the game scene: the wave table, one pool of switched-off
// zombies per kind, the living count, the wave number and progress, the
// round-money popup, and the re-aim event on which every chasing zombie turns
// towards the player twice a second.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/events/event.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "waves/wave_constructor.h"
#include "zombies/zombies.h"

namespace zw {

class GameManager;
class MoneyForRouind;
class PlayerMove;
class ProgressBar;
class RuntimeBakingNMA;
class Text;
class Toggle;

class ZombiePoolTest : public Cloneable<ZombiePoolTest> {
public:
    std::vector<Zombies*> list_for_removing;
    std::map<ZombieType, std::vector<Ref<Zombies>>> dictionary_poll;
    std::vector<Ref<GameObject>> spawn_points;
    // Class-wide in the game, but one per thread here, so that rounds run
    // side by side (sim --jobs) do not share a wave number or an event.
    static thread_local int wave_count;
    int count_instant = 0;
    Ref<PlayerMove> pm;
    std::vector<WaveConstructor> WaveConstructor1;
    Ref<GameManager> gm_script;
    Ref<RuntimeBakingNMA> rbNMA;
    std::array<AnimatorConstructor, zombie_type_count> all_animators;
    static constexpr const char* repeat = "Repeat";
    Ref<Toggle> togle_audio;
    Ref<Text> text_wave_count;
    Ref<ProgressBar> pbp_count_zombies;
    Ref<MoneyForRouind> mfR;

    static Event<>& Set() { return set_; }

    void Zombie_SetActiveFalse(Zombies& zombie);
    void SetAudio(bool is_on);
    static int ReturnArrayIndexOfAnimators(ZombieType type);
    // One batch of `wc_repeat`: each entry's share, from its pool first.
    // Benchmarks feed the field through it as the endless wave does.
    void RepeatLastWave(const WaveConstructor& wc_repeat);

    int count_now_alive() const { return count_now_alive_; }
    int now_wave() const { return now_wave_; }

    void on_enable() override;
    void on_start() override;
    void remap_clone_links(const CloneMap& map) override;

private:
    void Repeat();
    void SetStartWaveCount();
    void SetTextCountZombie();
    const WaveConstructor& progress_record() const;
    Routine spawn_waves(int count_wave_in_wave);
    void SpawnAtTypes(int count_wave);
    Routine spawn_repeat(int count_wave_in_wave);
    void take_from_pool(std::vector<Ref<Zombies>>& pool, int count);
    void clone_zombie(const ZombiesTypes& kind);
    void give_controller(GameObject& clone, ZombieType kind);
    Vector3 choose_spawn_position();
    void trace_wave_started(const WaveConstructor& wave);
    void trace_spawn(const Zombies& zombie, Vector3 position, bool reused);

    int count_now_alive_ = 0;
    int now_wave_ = 0;
    int length_array_ = 0;
    static thread_local Event<> set_;
};

}  // namespace zw
