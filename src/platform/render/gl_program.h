#pragma once
#include <string>

#include "platform/render/gl.h"

namespace cl {

// A linked GLSL program; throws std::runtime_error with the compiler log when a shader fails.
class GlProgram {
public:
    GlProgram() = default;
    GlProgram(const char* vertex_src, const char* fragment_src);
    ~GlProgram();
    GlProgram(GlProgram&& o) noexcept : id_(o.id_) { o.id_ = 0; }
    GlProgram& operator=(GlProgram&& o) noexcept;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    GLuint id() const { return id_; }
    void use() const { glUseProgram(id_); }
    GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }

private:
    GLuint id_ = 0;
};

}  // namespace cl
