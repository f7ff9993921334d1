/*
 * Links small GLSL programs and checks both the result and the log: a nonzero program when it
 * works, otherwise 0 with one error line naming the owner. The fixture opens an offscreen context
 * first, as GL calls need one, and takes the shader version from the renderer.
 */
#include "engine/Core/Log.h"
#include "engine/Render/GLRenderer.h"
#include "engine/Render/GLShader.h"
#include "support/OffscreenGL.h"

#include <gtest/gtest.h>

#include <string>

using namespace Engine;

namespace {

constexpr const char* VERTEX = R"(
layout(location = 0) in vec2 aPosition;
void main() { gl_Position = vec4(aPosition, 0.0, 1.0); }
)";

constexpr const char* FRAGMENT = R"(
precision mediump float;
out vec4 fragColour;
void main() { fragColour = vec4(1.0); }
)";

// Compiles, since a stage may leave its entry to another; no program has one, so none links.
constexpr const char* FRAGMENT_WITHOUT_MAIN = R"(
precision mediump float;
out vec4 fragColour;
void Paint() { fragColour = vec4(1.0); }
)";

class GLShaderTest : public ::testing::Test, protected TestSupport::OffscreenGL {
protected:
    void SetUp() override {
        std::string why;
        if (!OpenOffscreen(why)) GTEST_SKIP() << "no OpenGL context here: " << why;
        // GLSL wants its version line before any code; the stage sources above leave it out, so it
        // is supplied here.
        Preamble = Renderer->ShaderVersion() + "\n";
    }

    std::string Preamble;
    ScopedLogCapture Log;
};

TEST_F(GLShaderTest, TwoSoundStagesMakeAProgramWithoutAWord) {
    const GLuint program = GLShader::Link(Preamble, VERTEX, FRAGMENT, "Owner");
    EXPECT_NE(program, 0u);
    EXPECT_TRUE(glIsProgram(program));
    EXPECT_EQ(Log->Count(LogLevel::Error, ""), 0);
    // The caller owns the program that Link returns and has to delete it.
    glDeleteProgram(program);
}

TEST_F(GLShaderTest, AStageThatDoesNotCompileGivesNoProgramAndOneLineNamingItsOwner) {
    EXPECT_EQ(GLShader::Link(Preamble, VERTEX, "void main() { this is not GLSL; }", "Owner"), 0u);
    EXPECT_EQ(Log->Count(LogLevel::Error, ""), 1);
    EXPECT_TRUE(Log->Contains(LogLevel::Error, "Owner: a shader did not compile"));
}

TEST_F(GLShaderTest, StagesThatDoNotLinkGiveNoProgramAndOneLineNamingItsOwner) {
    // Both stages compile, so the failure can come only from the link step.
    EXPECT_EQ(GLShader::Link(Preamble, VERTEX, FRAGMENT_WITHOUT_MAIN, "Owner"), 0u);
    EXPECT_EQ(Log->Count(LogLevel::Error, ""), 1);
    EXPECT_TRUE(Log->Contains(LogLevel::Error, "Owner: the shaders did not link"));
}

} // namespace
