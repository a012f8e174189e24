/*
 * Compiles two sources, links them and keeps the program's id, with 0 standing for no program
 * after any failure. Making and destroying a program both call OpenGL, so its context must be
 * current each time.
 */
#include "render/shader_program.h"

#include <string>
#include <utility>

#include "engine/log/log.h"

namespace zw::render {
namespace {

GLuint compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    // The log is cut to what fits in 1024 characters, then trimmed to the length OpenGL reports.
    std::string text(1024, '\0');
    GLsizei length = 0;
    glGetShaderInfoLog(shader, static_cast<GLsizei>(text.size()), &length, text.data());
    text.resize(static_cast<std::size_t>(length));
    log::error("render: a shader does not compile: " + text);
    glDeleteShader(shader);
    return 0;
}

}  // namespace

ShaderProgram::ShaderProgram(const char* vertex_source, const char* fragment_source) {
    // Both are compiled before either is checked, so one run logs the errors of both.
    const GLuint vertex = compile(GL_VERTEX_SHADER, vertex_source);
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, fragment_source);
    if (vertex != 0 && fragment != 0) {
        id_ = glCreateProgram();
        glAttachShader(id_, vertex);
        glAttachShader(id_, fragment);
        glLinkProgram(id_);
        GLint ok = 0;
        glGetProgramiv(id_, GL_LINK_STATUS, &ok);
        if (ok != GL_TRUE) {
            log::error("render: a shader program does not link");
            glDeleteProgram(id_);
            id_ = 0;
        }
    }
    // A linked program no longer needs its shader objects; while attached they are only marked,
    // and go when the program does.
    if (vertex != 0) glDeleteShader(vertex);
    if (fragment != 0) glDeleteShader(fragment);
}

ShaderProgram& ShaderProgram::operator=(ShaderProgram&& other) noexcept {
    // The old program passes to `other`, whose destructor deletes it; moving onto itself changes
    // nothing.
    std::swap(id_, other.id_);
    return *this;
}

ShaderProgram::~ShaderProgram() {
    if (id_ != 0) glDeleteProgram(id_);
}

}  // namespace zw::render
