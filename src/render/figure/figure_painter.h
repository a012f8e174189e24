#pragma once
// The figures' layer of the 3D view: each figure's two meshes (fine and
// coarse) uploaded once, every instance's bones in one buffer texture, one
// instanced draw per figure and mesh, lit by the world's one lighting model;
// every figure casts its coarse mesh into the sun's shadow.
// The see-through ones (standing between the eye and what it follows) are
// blended over the opaque picture.
#include <array>
#include <memory>
#include <vector>

#include "render/figure/figure_mesh.h"
#include "render/figure/figure_scene.h"
#include "render/gl.h"
#include "render/mat4.h"
#include "render/shader_program.h"
#include "render/world_layer.h"

namespace zw::render {

class FigurePainter final : public WorldLayer {
public:
    explicit FigurePainter(std::shared_ptr<const FigureLibrary> library);
    FigurePainter(const FigurePainter&) = delete;
    FigurePainter& operator=(const FigurePainter&) = delete;
    ~FigurePainter() override;

    const FigureScene& scene() const { return scene_; }
    FigureScene& scene() { return scene_; }

    void claim(const World& world, LayerClaims& claims) override;
    void set_detail(ShadingDetail detail) override;
    void cast_shadow(const World& world, const Mat4& sun_view_projection) override;
    void draw_lit(const World& world, const Mat4& view_projection, const WorldLighting& lighting) override;
    // What the scene holds now (figures added by hand, not gathered from a world), lit.
    void draw_posed(const Mat4& view_projection, const WorldLighting& lighting);

private:
    struct Mesh {
        GLuint vertex_array = 0;
        GLuint vertices = 0;
        GLuint indices = 0;
        GLsizei index_count = 0;
    };
    void build_mesh(const Figure& figure, const MeshDetail& detail, Mesh& mesh);
    void bind_bones(const ShaderProgram& program) const;
    void upload();
    void draw_lit_scene(const Mat4& view_projection, const WorldLighting& lighting);
    // With a program in use and its uniforms set.
    void draw_lists(const FigureLists& lists, MeshLevel mesh);

    FigureScene scene_;
    ShaderProgram lit_;
    ShaderProgram shadow_;
    std::array<std::vector<Mesh>, mesh_levels> meshes_;  // by level, then by figure
    GLuint instance_buffer_ = 0;
    GLuint bone_buffer_ = 0;
    GLuint bone_texture_ = 0;
};

}  // namespace zw::render
