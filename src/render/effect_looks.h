#pragma once
// How each particle effect of the game looks in the window, read from
// content: keyed by the name of the effect's object, each look gives its
// colours over a particle's life, its size, whether it adds light (fire,
// flashes) or covers what is behind it (blood, smoke), how much of its
// motion it draws as a streak (tracers, sparks), and what it leaves: a short
// light on its surroundings, a mark on the ground, a shake of the camera, a
// glow and then another material on the shape it sits on. An effect without
// a look is drawn as its builder coloured it. A trail follows a moving shape
// by the material it wears (the toxic spit's arc), fading behind it.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/ui/color.h"

namespace zw::render {

enum class EffectBlend { Covering, Adding };

struct EffectLight {
    Color color;          // colour times strength
    float reach = 4.0f;   // metres
};

struct EffectMark {
    Color color;                 // with its opacity
    float size = 1.0f;           // metres across
    float seconds = 20.0f;       // before it has faded away
    bool glows = false;          // lit by itself (a toxic puddle), not by the sun
};

struct EffectLook {
    Color start;  // a particle's colour and opacity when it is emitted...
    Color end;    // ...and when it dies
    float size = 1.0f;      // times the effect's own particle size
    float growth = 1.0f;    // size at the end of a particle's life, times its size at the start
    EffectBlend blend = EffectBlend::Covering;
    float streak = 0.0f;    // seconds of a particle's motion drawn behind it as a line
    // Metres above each particle that it is drawn: fire that starts in the
    // middle of what burns shows on top of it, not hidden inside it.
    float lift = 0.0f;
    std::optional<EffectLight> light;  // while it plays, fading with its particles
    std::optional<EffectMark> mark;    // left on the ground where it starts
    float shake = 0.0f;                // metres the camera shakes when it starts
    Color host_glow{0.0f, 0.0f, 0.0f, 0.0f};     // light of its own given to the shape it sits on while it plays
    std::string host_material;         // what that shape wears from the moment it plays: empty, unchanged
    Color struck_flash{0.0f, 0.0f, 0.0f, 0.0f};  // light given for a moment to the shape where it starts (a hit)
    // A tracer joins the start of a `tracer_to` effect (a shot's impact) to
    // the `tracer_from` effect that started just before it (its muzzle flash).
    bool tracer_from = false;
    bool tracer_to = false;
};

struct TrailLook {
    std::string worn;  // the material of the shapes it follows
    Color start;       // where the shape is now...
    Color end;         // ...and where it was `seconds` ago
    float seconds = 0.4f;
    float width = 0.2f;  // metres across, at the shape; half that at the trail's end
    EffectBlend blend = EffectBlend::Covering;
};

class EffectLooks {
public:
    const EffectLook* find(std::string_view effect) const;
    std::size_t size() const { return looks_.size(); }
    // False, and nothing changes, when the effect has a look already.
    bool add(const std::string& effect, const EffectLook& look) { return looks_.emplace(effect, look).second; }
    const std::vector<TrailLook>& trails() const { return trails_; }
    // The trail of the shapes wearing `material`, or null.
    const TrailLook* trail_of(const std::string& material) const;
    // False, and nothing changes, when that material has a trail already.
    bool add_trail(const TrailLook& trail);

private:
    std::unordered_map<std::string, EffectLook> looks_;
    std::vector<TrailLook> trails_;
};

struct EffectLooksLoad {
    std::optional<EffectLooks> looks;
    std::string problem;  // "file: /pointer: what is wrong" when there are none
};

EffectLooksLoad read_effect_looks(const std::string& text, const std::string& file);
EffectLooksLoad load_effect_looks(const std::filesystem::path& content_folder);

}  // namespace zw::render
