/*
 * Builds GL programs from GLSL text: Link sends both stages through Compile and attaches the
 * results, with 0 as the failure value of either method.
 */
#include "engine/Render/GLShader.h"

#include "engine/Core/Log.h"

namespace Engine {

GLuint GLShader::Compile(GLenum type, const std::string& preamble, const char* body, const char* owner) {
    const std::string source = preamble + body;
    const char* text = source.c_str();
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    // The log is cut to what fits in 2048 bytes, terminator included.
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    Log::Error(fmt::format("{}: a shader did not compile: {}", owner, log));
    glDeleteShader(shader);
    return 0;
}

GLuint GLShader::Link(const std::string& preamble, const char* vertex, const char* fragment, const char* owner) {
    GLuint vs = Compile(GL_VERTEX_SHADER, preamble, vertex, owner);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, preamble, fragment, owner);
    // Both stages are compiled before either is checked, so errors in both are logged in one run.
    // The one that did compile is deleted here.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Deleting an attached shader only flags it; GL frees it when the program goes.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok) return program;
    char log[2048] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    Log::Error(fmt::format("{}: the shaders did not link: {}", owner, log));
    glDeleteProgram(program);
    return 0;
}

} // namespace Engine
