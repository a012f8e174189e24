#pragma once
// A linked vertex + fragment program. A source that does not compile is our
// own bug, so the log says why and the program stays empty (draws nothing).
#include <string>

#include "render/gl.h"

namespace zw::render {

class ShaderProgram {
public:
    ShaderProgram() = default;
    ShaderProgram(const char* vertex_source, const char* fragment_source);
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;
    ShaderProgram(ShaderProgram&& other) noexcept : id_(other.id_) { other.id_ = 0; }
    ShaderProgram& operator=(ShaderProgram&& other) noexcept;
    ~ShaderProgram();

    bool ok() const { return id_ != 0; }
    void use() const { glUseProgram(id_); }
    GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }

private:
    GLuint id_ = 0;
};

}  // namespace zw::render
