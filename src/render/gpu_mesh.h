#pragma once
// A mesh uploaded once: positions at attribute 0, normals at attribute 1,
// and the per-instance attributes 2 to 8 read from a shared instance buffer.
#include "render/gl.h"
#include "render/mesh_shapes.h"

namespace zw::render {

class GpuMesh {
public:
    GpuMesh() = default;
    explicit GpuMesh(const MeshData& mesh);
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;
    ~GpuMesh();

    struct Instance {
        float model[16];
        float inverse_scale[3];
        float color[4];
        float emission[3];
        float material;  // the material table's row, carried as a float
    };

    // Points attributes 2 to 8 at `instances`, one step per instance.
    void read_instances_from(GLuint instances);
    void draw_instances(GLsizei count) const;

private:
    GLuint vertex_array_ = 0;
    GLuint buffer_ = 0;
    GLsizei count_ = 0;
};

}  // namespace zw::render
