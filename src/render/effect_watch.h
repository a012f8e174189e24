#pragma once
// Follows the world's particle effects frame by frame, drawn or not, and
// keeps what their looks say they leave behind: marks on the ground, the
// camera's shake, tracers from a muzzle to where its shot struck, a moment's
// flash on the shape a shot hit, the glow of a shape an effect burns on and
// the material it wears afterwards, the light of the effects playing, and
// the trails behind the moving shapes whose material has one.
#include <unordered_map>
#include <vector>

#include "engine/math/vector3.h"
#include "engine/ui/color.h"
#include "render/effect_looks.h"
#include "render/ground_marks.h"
#include "render/world_lighting.h"

namespace zw {
class ParticleSystem;
class Renderer;
class World;
}  // namespace zw

namespace zw::render {

struct Tracer {
    Vector3 from;
    Vector3 to;
    Color color;
    float born = 0.0f;
};

// Where a followed shape was, newest last; a trail is left behind, fading,
// once its shape is gone (the spit has landed).
struct Trail {
    struct Point {
        Vector3 at;
        float time = 0.0f;
    };
    const TrailLook* look = nullptr;
    const Renderer* follows = nullptr;  // null once left behind
    std::vector<Point> points;
};

inline constexpr float tracer_seconds = 0.08f;
inline constexpr std::size_t most_trails = 48;
inline constexpr float struck_flash_seconds = 0.1f;
inline constexpr std::size_t most_ground_marks = 160;

class EffectWatch {
public:
    explicit EffectWatch(const EffectLooks& looks) : looks_(looks) {}

    // Once every game frame, after the game's step.
    void follow(const World& world);
    float now() const { return now_; }

    const GroundMarks& marks() const { return marks_; }
    const std::vector<Tracer>& tracers() const { return tracers_; }
    const std::vector<Trail>& trails() const { return trails_; }
    // The eye's offset now.
    Vector3 shake() const;
    // The effects playing now that light their surroundings, fading with their particles.
    std::vector<PointLight> lights() const;
    // The material an effect put on the shape, or empty.
    const std::string* worn_by(const Renderer& renderer) const;
    // What the shape gives off now: its effect's glow and a hit's flash.
    Color glow_of(const Renderer& renderer) const;

private:
    struct Flash {
        Vector3 at;
        Color color;
        float born;
    };
    void started(const ParticleSystem& system, const EffectLook& look);
    void forget_old();
    void follow_trails(const World& world);
    void extend_trail(const Renderer& renderer, const TrailLook& look, std::vector<bool>& seen);

    const EffectLooks& looks_;
    float now_ = 0.0f;
    std::unordered_map<const ParticleSystem*, bool> emitting_;
    GroundMarks marks_{most_ground_marks};
    std::vector<Tracer> tracers_;
    std::vector<Trail> trails_;
    std::vector<Flash> flashes_;
    std::vector<PointLight> lights_;
    std::unordered_map<const Renderer*, std::string> worn_;
    std::unordered_map<const Renderer*, Color> glowing_;
    Vector3 last_muzzle_;
    Color last_muzzle_color_;
    float last_muzzle_time_ = -1.0f;
    float shake_strength_ = 0.0f;
    float shake_began_ = -1.0f;
    int scene_ = -1;
};

}  // namespace zw::render
