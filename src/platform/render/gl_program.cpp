/*
 * Compiles a vertex and a fragment shader, links them and owns the resulting program. for_this_gl
 * adapts the source first, and a failed compile or link throws with the driver's log. Making,
 * replacing or destroying a program calls GL, so the context must be current then.
 */
#include "platform/render/gl_program.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace cl {

namespace {
// The shaders are written as GLSL 3.30 core; WebGL 2 reads the same text as GLSL ES 3.00 once the version
// line says so and float precision is given.
std::string for_this_gl(const char* src) {
    std::string text(src);
#ifdef __EMSCRIPTEN__
    constexpr std::string_view desktop = "#version 330 core";
    // The version line must be the very first text; after even a leading newline it would not be
    // replaced.
    if (text.compare(0, desktop.size(), desktop) == 0)
        text.replace(0, desktop.size(), "#version 300 es\nprecision highp float;\nprecision highp int;");
#endif
    return text;
}

GLuint compile(GLenum type, const char* source) {
    const std::string text = for_this_gl(source);
    // src points into `text`, which must live until glShaderSource has copied it.
    const char* src = text.c_str();
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        glDeleteShader(s);
        throw std::runtime_error(std::string("shader does not compile: ") + log);
    }
    return s;
}
}  // namespace

GlProgram::GlProgram(const char* vertex_src, const char* fragment_src) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertex_src);
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragment_src);
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // Attached shaders are only marked here; GL frees them along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetProgramInfoLog(id_, sizeof log, nullptr, log);
        throw std::runtime_error(std::string("shader program does not link: ") + log);
    }
}

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

GlProgram& GlProgram::operator=(GlProgram&& o) noexcept {
    if (this != &o) {
        if (id_) glDeleteProgram(id_);
        id_ = o.id_;
        // Leaves the source empty, so its destructor does not delete the program now owned here.
        o.id_ = 0;
    }
    return *this;
}

}  // namespace cl
