#pragma once
// A mesh uploaded once: positions at attribute 0, normals at attribute 1.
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

    void draw() const;

private:
    GLuint vertex_array_ = 0;
    GLuint buffer_ = 0;
    GLsizei count_ = 0;
};

}  // namespace zw::render
