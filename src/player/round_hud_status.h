#pragma once
// What the round's HUD tells beyond the game's own texts: a banner with the
// wave's number as each wave starts, what the running combo will pay,
// and "Overheated" with the heat bar in red while the weapon is locked.
// Front end only: it reads the player and the wave count and switches
// widgets; the game plays the same with or without it.
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace zw {

class PlayerMove;
class ProgressBar;
class Text;

class RoundHudStatus : public Cloneable<RoundHudStatus> {
public:
    static constexpr float banner_seconds = 2.5f;

    Ref<PlayerMove> player;
    Ref<Text> wave_banner;
    Ref<Text> combo_pay;
    Ref<GameObject> overheated;
    Ref<ProgressBar> heat;

    void on_frame() override;
    void remap_clone_links(const CloneMap& map) override;

private:
    void follow_wave();
    void follow_combo();
    void follow_heat();

    int wave_seen_ = 0;
    float banner_left_ = 0.0f;
};

}  // namespace zw
