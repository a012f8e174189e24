/*
 * Holds one unindexed triangle mesh on the GPU and draws many copies of it in a single call. The
 * constructor uploads the vertices and records their layout in a vertex array, to which the
 * per-instance attributes are added from a buffer the caller supplies. That has to happen before
 * drawing, and a GL context must be current throughout.
 */
#include "render/gpu_mesh.h"

#include <cstddef>

namespace zw::render {

GpuMesh::GpuMesh(const MeshData& mesh) : count_(static_cast<GLsizei>(mesh.size())) {
    glGenVertexArrays(1, &vertex_array_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vertex_array_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.size() * sizeof(MeshVertex)), mesh.data(),
                 GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    // The pointer takes its source from the buffer bound at this moment, which the vertex array
    // then remembers.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
    if (buffer_ != 0) glDeleteBuffers(1, &buffer_);
    if (vertex_array_ != 0) glDeleteVertexArrays(1, &vertex_array_);
}

// The buffer stays the caller's: the destructor doesn't delete it.
void GpuMesh::read_instances_from(GLuint instances) {
    glBindVertexArray(vertex_array_);
    glBindBuffer(GL_ARRAY_BUFFER, instances);
    const auto stride = static_cast<GLsizei>(sizeof(Instance));
    for (GLuint column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(2 + column);
        // A matrix attribute takes four slots, one per column: column 2 goes to slot 4, 32 bytes
        // into the model.
        glVertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(Instance, model) + column * 4 * sizeof(float)));
        // A divisor of 1 steps the attribute once per instance instead of once per vertex.
        glVertexAttribDivisor(2 + column, 1);
    }
    glEnableVertexAttribArray(6);
    glVertexAttribPointer(6, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Instance, inverse_scale)));
    glVertexAttribDivisor(6, 1);
    glEnableVertexAttribArray(7);
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Instance, color)));
    glVertexAttribDivisor(7, 1);
    glEnableVertexAttribArray(8);
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Instance, emission)));
    glVertexAttribDivisor(8, 1);
    glBindVertexArray(0);
}

void GpuMesh::draw_instances(GLsizei count) const {
    glBindVertexArray(vertex_array_);
    glDrawArraysInstanced(GL_TRIANGLES, 0, count_, count);
}

}  // namespace zw::render
