/*
 * Draws what a FigureScene has collected, using meshes uploaded once at construction. In a frame
 * claim() must come first: it gathers the instances and uploads their bones, which cast_shadow()
 * and draw_lit() then read. draw_posed() skips the gathering and uploads the bones itself. All
 * vertex arrays point at one instance buffer, refilled before each draw with one figure's list.
 * The GL context must be current from the constructor to the destructor.
 */
#include "render/figure/figure_painter.h"

#include <cstddef>

#include <string>

#include "render/figure/figure_mesh.h"
#include "render/figure/figure_shaders.h"
#include "render/material_table.h"
#include "render/world_shaders.h"

namespace zw::render {
namespace {

// Locations 0 to 4 belong to the mesh's own vertices, as build_mesh() sets them.
constexpr GLuint first_instance_attribute = 5;

std::string vertex_source(const char* main, ShadingDetail detail) {
    return world_shader_source((std::string(figure_skinning_glsl) + main).c_str(), detail);
}

// Records into the vertex array bound now, reading from the buffer bound to GL_ARRAY_BUFFER now,
// so both must be bound before the call. GL takes the byte offset in the form of a pointer.
void point_at(GLuint location, GLint size, GLsizei stride, std::size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
}

}  // namespace

FigurePainter::FigurePainter(std::shared_ptr<const FigureLibrary> library)
    : scene_(std::move(library)) {
    set_detail(ShadingDetail::Medium);
    // The instance buffer needs its name before the meshes are built, since build_mesh() writes
    // that name into each vertex array.
    glGenBuffers(1, &instance_buffer_);
    glGenBuffers(1, &bone_buffer_);
    glGenTextures(1, &bone_texture_);
    // Must follow the order of MeshLevel, whose value picks the entry of meshes_ when drawing.
    const std::array<MeshDetail, mesh_levels> details{fine_mesh, coarse_mesh};
    for (std::size_t level = 0; level < meshes_.size(); ++level) {
        meshes_[level].resize(scene_.library().figures.size());
        for (std::size_t i = 0; i < meshes_[level].size(); ++i) {
            build_mesh(*scene_.library().figures[i], details[level], meshes_[level][i]);
        }
    }
}

FigurePainter::~FigurePainter() {
    for (std::vector<Mesh>& level : meshes_) {
        for (Mesh& mesh : level) {
            glDeleteBuffers(1, &mesh.vertices);
            glDeleteBuffers(1, &mesh.indices);
            glDeleteVertexArrays(1, &mesh.vertex_array);
        }
    }
    glDeleteBuffers(1, &instance_buffer_);
    glDeleteBuffers(1, &bone_buffer_);
    glDeleteTextures(1, &bone_texture_);
}

void FigurePainter::build_mesh(const Figure& figure, const MeshDetail& detail, Mesh& mesh) {
    const FigureMeshData data = build_figure_mesh(figure, detail);
    glGenVertexArrays(1, &mesh.vertex_array);
    glGenBuffers(1, &mesh.vertices);
    glGenBuffers(1, &mesh.indices);
    glBindVertexArray(mesh.vertex_array);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(FigureVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(FigureVertex));
    point_at(0, 3, stride, offsetof(FigureVertex, position));
    point_at(1, 3, stride, offsetof(FigureVertex, normal));
    point_at(2, 3, stride, offsetof(FigureVertex, color));
    // One attribute of four floats, starting at paint and running on through bend, group and glow.
    // Those fields must stay next to each other in FigureVertex.
    point_at(3, 4, stride, offsetof(FigureVertex, paint));
    point_at(4, 2, stride, offsetof(FigureVertex, bones));
    // The index buffer's binding is part of the vertex array, so it has to be made while the array
    // is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    // Attributes set from here on read the instance buffer; those set above keep the mesh's
    // buffer, which each recorded when it was set.
    glBindBuffer(GL_ARRAY_BUFFER, instance_buffer_);
    const auto instance_stride = static_cast<GLsizei>(sizeof(FigureInstance));
    point_at(first_instance_attribute, 4, instance_stride, offsetof(FigureInstance, info));
    for (GLuint paint = 0; paint < static_cast<GLuint>(most_paints); ++paint) {
        // Each paint is four floats at a location of its own: paint 2 starts 32 bytes into the
        // paints, at location 8.
        point_at(first_instance_attribute + 1 + paint, 4, instance_stride,
                 offsetof(FigureInstance, paints) + paint * 4 * sizeof(float));
    }
    const GLuint glow_attribute = first_instance_attribute + 1 + static_cast<GLuint>(most_paints);
    point_at(glow_attribute, 4, instance_stride, offsetof(FigureInstance, glow));
    for (GLuint location = first_instance_attribute; location <= glow_attribute; ++location) {
        // A divisor of 1 moves the attribute on once per instance instead of once per vertex.
        glVertexAttribDivisor(location, 1);
    }
    glBindVertexArray(0);
    mesh.index_count = static_cast<GLsizei>(data.indices.size());
}

void FigurePainter::upload() {
    const std::vector<float>& rows = scene_.bone_rows();
    if (rows.empty()) return;
    glBindBuffer(GL_TEXTURE_BUFFER, bone_buffer_);
    glBufferData(GL_TEXTURE_BUFFER, static_cast<GLsizeiptr>(rows.size() * sizeof(float)), rows.data(), GL_STREAM_DRAW);
    glBindTexture(GL_TEXTURE_BUFFER, bone_texture_);
    // RGBA32F makes each texel four floats, which is one matrix row, so a bone takes three texels.
    glTexBuffer(GL_TEXTURE_BUFFER, GL_RGBA32F, bone_buffer_);
    glBindBuffer(GL_TEXTURE_BUFFER, 0);
}

// The detail is part of the shader sources, so both programs are built anew. Uniforms are looked
// up by name at each draw, so no stored location can go stale.
void FigurePainter::set_detail(ShadingDetail detail) {
    // Figures are painted in their own colours, material row 0 (plain).
    lit_ = ShaderProgram(vertex_source(figure_vertex_main, detail).c_str(),
                         world_fragment_shader_source(detail, static_cast<int>(MaterialPattern::Plain)).c_str());
    shadow_ = ShaderProgram(vertex_source(figure_shadow_vertex_main, detail).c_str(),
                            world_shader_source(depth_only_fragment_shader, detail).c_str());
}

void FigurePainter::claim(const World& world, LayerClaims& claims) {
    scene_.gather(world, claims);
    upload();
}

// The program must already be in use, because glUniform1i sets the uniform of the current one.
void FigurePainter::bind_bones(const ShaderProgram& program) const {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_BUFFER, bone_texture_);
    glUniform1i(program.uniform("u_bones"), 0);
}

void FigurePainter::cast_shadow(const World&, const Mat4& sun_view_projection) {
    if (scene_.instance_count() == 0) return;
    shadow_.use();
    glUniformMatrix4fv(shadow_.uniform("u_view_projection"), 1, GL_FALSE, sun_view_projection.data());
    bind_bones(shadow_);
    // Goes through the lists of both levels but draws the coarse mesh for each. See-through
    // figures are included and cast a full shadow.
    for (const MeshLevel level : {MeshLevel::fine, MeshLevel::coarse}) {
        draw_lists(scene_.opaque(level), MeshLevel::coarse);
        draw_lists(scene_.see_through(level), MeshLevel::coarse);
    }
}

void FigurePainter::draw_posed(const Mat4& view_projection, const WorldLighting& lighting) {
    upload();
    draw_lit_scene(view_projection, lighting);
}

void FigurePainter::draw_lit(const World&, const Mat4& view_projection, const WorldLighting& lighting) {
    draw_lit_scene(view_projection, lighting);
}

void FigurePainter::draw_lit_scene(const Mat4& view_projection, const WorldLighting& lighting) {
    if (scene_.instance_count() == 0) return;
    lit_.use();
    glUniformMatrix4fv(lit_.uniform("u_view_projection"), 1, GL_FALSE, view_projection.data());
    lighting.apply(lit_);
    bind_bones(lit_);
    for (const MeshLevel level : {MeshLevel::fine, MeshLevel::coarse}) draw_lists(scene_.opaque(level), level);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // See-through figures come after the opaque ones and leave the depth buffer alone: they are
    // still hidden by what stands before them but do not cut holes in one another. The mask has to
    // be turned on again afterwards, since it also governs clearing the depth buffer.
    glDepthMask(GL_FALSE);
    for (const MeshLevel level : {MeshLevel::fine, MeshLevel::coarse}) draw_lists(scene_.see_through(level), level);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void FigurePainter::draw_lists(const FigureLists& lists, MeshLevel mesh) {
    const std::vector<Mesh>& meshes = meshes_[static_cast<std::size_t>(mesh)];
    glBindBuffer(GL_ARRAY_BUFFER, instance_buffer_);
    for (std::size_t figure = 0; figure < lists.size() && figure < meshes.size(); ++figure) {
        const std::vector<FigureInstance>& list = lists[figure];
        if (list.empty()) continue;
        // Gives the buffer new contents for each figure. The vertex arrays refer to it by name and
        // so see the new data, while draws already issued keep the data they were given.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.size() * sizeof(FigureInstance)), list.data(),
                     GL_STREAM_DRAW);
        glBindVertexArray(meshes[figure].vertex_array);
        glDrawElementsInstanced(GL_TRIANGLES, meshes[figure].index_count, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(list.size()));
    }
    glBindVertexArray(0);
}

}  // namespace zw::render
