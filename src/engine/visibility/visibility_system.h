#pragma once
// Decides, once a frame after the late step, which renderers the main camera
// sees. Cameras and renderers sign themselves in while they are active and
// enabled, so the system must be in the world before they switch on.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/scene/ref.h"
#include "engine/scene/world_system.h"
#include "engine/visibility/camera.h"
#include "engine/visibility/renderer.h"

namespace zw {

class VisibilitySystem final : public WorldSystem {
public:
    // The earliest-made camera marked main, else the earliest-made camera;
    // null when no camera is active and enabled.
    Camera* main_camera() const;
    // Signed-in renderers in the order they switched on, for drawing.
    const std::vector<Renderer*>& renderers() const { return renderers_; }

    // Tests every signed-in renderer against the main camera's frustum; with
    // no camera nothing is visible.
    void after_late_frame() override;
    // Renderers that signed in since the last pass are judged before the
    // frame's set-ups too, so that a scene's first frame (a spawner choosing
    // hidden points) already knows what the camera sees.
    void begin_frame() override;

    // Called by Camera and Renderer as they switch on and off.
    void add(Camera& camera) { cameras_.emplace_back(camera); }
    void remove(Camera& camera);
    void add(Renderer& renderer);
    void remove(Renderer& renderer);

private:
    // What the pass reads of one signed-in renderer, kept side by side with
    // the others' so that the pass walks one array in order: the box it
    // last worked out, what it was worked out from, and the answer given.
    // Only a renderer whose answer changes is visited.
    struct Judged {
        Renderer* renderer = nullptr;  // null once it left during a pass
        const Transform* placement = nullptr;
        std::uint64_t stamp = 0;
        LocalBounds local;
        Bounds box;
        bool box_known = false;
        bool visible = false;
    };

    std::vector<Ref<Camera>> cameras_;
    // A renderer leaves at its switch-off, which also comes before its
    // destruction, so the entries need no handle. Listeners may switch
    // renderers on and off during a pass: the ones that leave are blanked
    // and swept out after it; the ones that join are judged at the start of
    // the next frame, with the other newcomers. judged_[i] is renderers_[i]'s.
    std::vector<Renderer*> renderers_;
    std::vector<Judged> judged_;
    bool judging_ = false;
    std::vector<Ref<Renderer>> unjudged_;

    std::optional<Frustum> view() const;
    static void judge(Judged& judged, const std::optional<Frustum>& view);
    Judged* judged_entry(const Renderer& renderer);
};

}  // namespace zw
