#pragma once
#include <epoxy/gl.h>

#include <string>

namespace Engine {

/// Builds the GL programs the render passes draw with, from GLSL sources kept in the passes.
class GLShader {
public:
    /// Compiles and links `vertex` and `fragment`, each under `preamble` (the renderer's
    /// `#version` line and what the two stages share); needs a current GL context. 0, with one
    /// error line that names `owner`, where a stage does not compile or the two do not link.
    static GLuint Link(const std::string& preamble, const char* vertex, const char* fragment, const char* owner);

private:
    static GLuint Compile(GLenum type, const std::string& preamble, const char* body, const char* owner);
};

} // namespace Engine
