#pragma once
#include <epoxy/gl.h>
#include <glm/vec2.hpp>
#include <imgui.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

/// Draws ImGui draw data over the frame (alpha-blended, clipped to each command's rectangle,
/// with the texture each command names). Its vertex and index buffers stay from frame to frame:
/// each draw of a frame (the UI first, then the overlay) has buffers of its own, and only the
/// bytes that differ from what that draw uploaded the frame before are sent again, so that a
/// frame whose UI did not change uploads nothing and the driver allocates nothing for it.
class GLUIPass {
public:
    /// Needs a current GL context; `shaderVersion` is the renderer's `#version` line.
    explicit GLUIPass(const std::string& shaderVersion);
    ~GLUIPass();
    GLUIPass(const GLUIPass&) = delete;
    GLUIPass& operator=(const GLUIPass&) = delete;

    /// False when its shaders did not build (logged); it then draws nothing.
    bool Ready() const { return _program != 0; }
    /// A new frame: the next `Draw` is the frame's first again.
    void BeginFrame() { _nextSlot = 0; }
    /// Draws `data` into the bound frame of `frameSize` pixels; GL state is left as it was found.
    /// @warning Copies and compares the draw's bytes each call; without a `BeginFrame` every
    /// frame each draw takes a new set of buffers and uploads everything.
    void Draw(const ImDrawData& data, glm::ivec2 frameSize);
    /// Bytes sent to GL buffers so far.
    std::size_t UploadedBytes() const { return _uploadedBytes; }

private:
    struct Slot;

    Slot& NextSlot();
    void Upload(Slot& slot, const ImDrawData& data);
    void SetUpState(glm::vec2 displayPos, glm::vec2 displaySize, glm::ivec2 frameSize);
    void DrawLists(const ImDrawData& data, glm::ivec2 frameSize);

    GLuint _program = 0;
    GLint _projection = -1;
    GLint _texture = -1;
    std::vector<std::unique_ptr<Slot>> _slots;
    std::size_t _nextSlot = 0;
    std::size_t _uploadedBytes = 0;
};

} // namespace Engine
