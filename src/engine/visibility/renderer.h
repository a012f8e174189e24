#pragma once
// Something that shows on screen: a box, sphere or capsule of a colour inside
// local bounds. The visibility system decides whether the main camera sees
// it and tells every component of the object when that changes.
#include <cstdint>
#include <string>

#include "engine/physics/bounds.h"
#include "engine/scene/component.h"
#include "engine/ui/color.h"
#include "engine/visibility/mesh.h"

namespace zw {

enum class RenderShape { Box, Sphere, Capsule };

struct LocalBounds {
    Vector3 center;
    Vector3 size = Vector3::one();
};

class Renderer : public Cloneable<Renderer> {
public:
    LocalBounds local_bounds;  // in the object's own space, before its scale
    RenderShape shape = RenderShape::Box;
    Color color;
    // False for shapes that only stand in for what the camera could see
    // (a spawn point's marker): judged for visibility, never drawn as a
    // shape; a figure that wears its mesh is still drawn.
    bool drawn = true;

    // Wearing a mesh draws the shape in the mesh's colour.
    void set_shared_mesh(const Mesh& mesh);
    const std::string& shared_mesh() const { return mesh_name_; }

    // The local bounds placed by the object's transform, as a world box,
    // worked out at each call (the visibility pass keeps its own).
    Bounds world_bounds() const;
    // False until the visibility system first sees it, and again once it is
    // switched off.
    bool is_visible() const { return visible_.value; }

    void on_enable() override;
    void on_disable() override;

private:
    friend class VisibilitySystem;
    // Records the answer and, when it changed, calls on_became_visible or
    // on_became_invisible on every component of the object.
    void set_visible(bool visible);

    // A copy starts unseen, whatever its original was.
    struct Unseen {
        bool value = false;
        Unseen() = default;
        Unseen(const Unseen&) {}
        Unseen& operator=(const Unseen&) = delete;
    };
    Unseen visible_;
    std::string mesh_name_;
};

}  // namespace zw
