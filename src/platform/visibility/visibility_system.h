#pragma once
// Decides, once a frame after the late step, which renderers the main camera
// sees. Cameras and renderers sign themselves in while they are active and
// enabled, so the system must be in the world before they switch on.
#include <optional>
#include <vector>

#include "platform/scene/ref.h"
#include "platform/scene/signed_in_list.h"
#include "platform/scene/world_system.h"
#include "platform/visibility/camera.h"
#include "platform/visibility/renderer.h"

namespace zw {

class VisibilitySystem final : public WorldSystem {
public:
    // The earliest-made camera marked main, else the earliest-made camera;
    // null when no camera is active and enabled.
    Camera* main_camera() const;
    // Signed-in renderers, for drawing; entries read empty once destroyed.
    const std::vector<Ref<Renderer>>& renderers() const { return renderers_.entries(); }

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
    void add(Renderer& renderer) {
        renderers_.add(renderer);
        unjudged_.emplace_back(renderer);
    }
    void remove(Renderer& renderer) { renderers_.remove(renderer); }

private:
    std::vector<Ref<Camera>> cameras_;
    SignedInList<Renderer> renderers_;
    std::vector<Ref<Renderer>> unjudged_;

    std::optional<Frustum> view() const;
    static void judge(Renderer& renderer, const std::optional<Frustum>& view);
};

}  // namespace zw
