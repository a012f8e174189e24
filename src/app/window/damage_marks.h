#pragma once
// Knowing what hit you: each time the player's health drops, a red mark at
// the picture's edge points toward what did it (the bullet or spit that
// struck, else the nearest zombie), fading over a second, and a short
// sound plays with the game's own hurt overlay. It reads the world and
// changes nothing in it.
#include <optional>
#include <vector>

#include "engine/math/vector3.h"
#include "engine/ui/widget_layout.h"
#include "render/eye_view.h"
#include "render/overlay_canvas.h"

namespace zw {
class PlayerMove;
class World;
}  // namespace zw

namespace zw::app {

class DamageMarks {
public:
    static constexpr double mark_seconds = 1.2;

    // Once a frame, after the game's step. True when a hit came this frame.
    bool watch(World& world, const PlayerMove& player, double real_seconds);
    void forget();

    void paint(render::OverlayCanvas& canvas, const ScreenRect& area, const render::EyeView& eye,
               Vector3 player) const;

    struct Mark {
        Vector3 from;  // where the hit came from, in the world
        double age = 0.0;
    };
    const std::vector<Mark>& marks() const { return marks_; }

private:
    std::vector<Mark> marks_;
    std::optional<float> last_health_;
};

// The world point a hit on the player at `player` most likely came from.
std::optional<Vector3> source_of_hit(World& world, Vector3 player);

// Where on the picture's edge a mark toward `from` goes, and which way it
// points (a unit vector on the screen, +y down), seen from the player's
// place on the picture.
struct EdgeMark {
    Vector2 at;
    Vector2 toward;
};
EdgeMark edge_mark(const ScreenRect& area, const render::EyeView& eye, Vector3 player, Vector3 from);

}  // namespace zw::app
