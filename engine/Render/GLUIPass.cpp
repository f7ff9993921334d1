/*
 * Draws a Dear ImGui frame with GL, sending only the bytes that changed since the same slot was
 * last filled. Draw saves the GL state, takes the next slot (a vertex array with its two buffers),
 * stages all the lists' vertices and indices into it back to back, sets blending and projection,
 * then issues one indexed draw per visible command. The slot's vertex array and vertex buffer have
 * to stay bound from the upload to the last draw, because the attribute pointers are moved between
 * commands. The saved state comes back when Draw returns.
 */
#include "engine/Render/GLUIPass.h"

#include "engine/Render/GLShader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace Engine {

namespace {

const char* VERTEX_SHADER = R"(
layout (location = 0) in vec2 position;
layout (location = 1) in vec2 uv;
layout (location = 2) in vec4 colour;
uniform mat4 projection;
out vec2 vUv;
out vec4 vColour;
void main() {
    vUv = uv;
    vColour = colour;
    gl_Position = projection * vec4(position, 0.0, 1.0);
}
)";

// GLSL ES gives floats no default precision in fragment shaders, so the precision line has to
// precede the first float declared.
const char* FRAGMENT_SHADER = R"(
precision mediump float;
uniform sampler2D image;
in vec2 vUv;
in vec4 vColour;
out vec4 fragColour;
void main() { fragColour = vColour * texture(image, vUv); }
)";

// The list's vertices or indices appended to `staged` as bytes.
template <typename T>
void Append(std::vector<unsigned char>& staged, const ImVector<T>& items) {
    const std::size_t at = staged.size();
    const std::size_t bytes = static_cast<std::size_t>(items.Size) * sizeof(T);
    staged.resize(at + bytes);
    // An empty list may have a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (bytes) std::memcpy(staged.data() + at, items.Data, bytes);
}

// One buffer and what was last sent into it.
struct SyncedBuffer {
    GLuint Name = 0;
    GLenum Target = GL_ARRAY_BUFFER;
    std::size_t Capacity = 0;
    // A copy of the buffer's known contents, from byte 0. Sync compares against it, so a write to
    // the buffer that bypasses Sync would make later comparisons wrong.
    std::vector<unsigned char> Sent;
    std::vector<unsigned char> Staged;

    // Sends the staged bytes that differ from those sent before, with the buffer bound; returns
    // how many were sent. It grows (and is sent whole) only when the staged bytes do not fit.
    std::size_t Sync() {
        const std::size_t size = Staged.size();
        if (size > Capacity) {
            // At least doubling keeps reallocations rare: with a capacity of 1000, staging 1200
            // bytes allocates 2000. The new storage has undefined contents, hence the whole send.
            Capacity = std::max(size, Capacity * 2);
            glBufferData(Target, static_cast<GLsizeiptr>(Capacity), nullptr, GL_DYNAMIC_DRAW);
            glBufferSubData(Target, 0, static_cast<GLsizeiptr>(size), Staged.data());
            Sent = Staged;
            return size;
        }
        const std::size_t common = std::min(size, Sent.size());
        // The first differing byte, or the shorter length when one is a prefix of the other.
        const std::size_t first = static_cast<std::size_t>(
            std::mismatch(Staged.begin(), Staged.begin() + static_cast<std::ptrdiff_t>(common), Sent.begin()).first -
            Staged.begin());
        std::size_t end = size;
        // A common tail can be skipped only when the sizes match, since otherwise equal bytes sit
        // at different offsets. The backward search stops at `first`, so the ends cannot cross.
        // For 1000 bytes that differ only in 200 to 219, `first` is 200, the tail is 780 long,
        // `end` is 220 and 20 bytes are sent.
        if (size == Sent.size()) {
            const auto tail = std::mismatch(Staged.rbegin(), Staged.rend() - static_cast<std::ptrdiff_t>(first), Sent.rbegin());
            end = size - static_cast<std::size_t>(tail.first - Staged.rbegin());
        }
        // After a shorter upload the bytes past its end are forgotten, although the buffer still
        // holds them; they are sent again once the data grows back.
        Sent = Staged;
        if (end <= first) return 0;
        glBufferSubData(Target, static_cast<GLintptr>(first), static_cast<GLsizeiptr>(end - first), Staged.data() + first);
        return end - first;
    }
};

// Sets the vertex layout to start `firstVertex` vertices into the bound vertex buffer: how the
// draw lists' vertex offsets and the lists after the first are reached without base-vertex draws,
// which GL ES 3.0 lacks.
void PointAttributes(std::size_t firstVertex) {
    const auto stride = static_cast<GLsizei>(sizeof(ImDrawVert));
    const std::size_t base = firstVertex * sizeof(ImDrawVert);
    // With a buffer bound, GL reads the pointer argument as a byte offset into that buffer.
    auto at = [base](std::size_t offset) { return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(base + offset)); };
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(ImDrawVert, pos)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(ImDrawVert, uv)));
    // The colour is four bytes, normalised so that 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(ImDrawVert, col)));
}

// The GL state the pass changes, put back after it.
struct SavedState {
    GLint Program = 0, Texture = 0, ActiveTexture = 0, VertexArray = 0, ArrayBuffer = 0;
    GLint BlendSrcRgb = 0, BlendDstRgb = 0, BlendSrcAlpha = 0, BlendDstAlpha = 0, BlendEqRgb = 0, BlendEqAlpha = 0;
    GLint Viewport[4] = {}, Scissor[4] = {};
    GLboolean Blend = GL_FALSE, Cull = GL_FALSE, Depth = GL_FALSE, ScissorTest = GL_FALSE;

    SavedState() {
        glGetIntegerv(GL_CURRENT_PROGRAM, &Program);
        glGetIntegerv(GL_ACTIVE_TEXTURE, &ActiveTexture);
        // The active unit is read before this switch, and the texture binding after it, so what is
        // saved is unit 0's binding, the one the pass overwrites.
        glActiveTexture(GL_TEXTURE0);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &Texture);
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &VertexArray);
        glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &ArrayBuffer);
        glGetIntegerv(GL_BLEND_SRC_RGB, &BlendSrcRgb);
        glGetIntegerv(GL_BLEND_DST_RGB, &BlendDstRgb);
        glGetIntegerv(GL_BLEND_SRC_ALPHA, &BlendSrcAlpha);
        glGetIntegerv(GL_BLEND_DST_ALPHA, &BlendDstAlpha);
        glGetIntegerv(GL_BLEND_EQUATION_RGB, &BlendEqRgb);
        glGetIntegerv(GL_BLEND_EQUATION_ALPHA, &BlendEqAlpha);
        glGetIntegerv(GL_VIEWPORT, Viewport);
        glGetIntegerv(GL_SCISSOR_BOX, Scissor);
        Blend = glIsEnabled(GL_BLEND);
        Cull = glIsEnabled(GL_CULL_FACE);
        Depth = glIsEnabled(GL_DEPTH_TEST);
        ScissorTest = glIsEnabled(GL_SCISSOR_TEST);
    }

    ~SavedState() {
        glUseProgram(static_cast<GLuint>(Program));
        // This rebinds on unit 0, which the pass leaves active, so it has to come before the
        // caller's active unit is restored.
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(Texture));
        glActiveTexture(static_cast<GLenum>(ActiveTexture));
        glBindVertexArray(static_cast<GLuint>(VertexArray));
        glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(ArrayBuffer));
        glBlendEquationSeparate(static_cast<GLenum>(BlendEqRgb), static_cast<GLenum>(BlendEqAlpha));
        glBlendFuncSeparate(static_cast<GLenum>(BlendSrcRgb), static_cast<GLenum>(BlendDstRgb),
                            static_cast<GLenum>(BlendSrcAlpha), static_cast<GLenum>(BlendDstAlpha));
        Set(GL_BLEND, Blend);
        Set(GL_CULL_FACE, Cull);
        Set(GL_DEPTH_TEST, Depth);
        Set(GL_SCISSOR_TEST, ScissorTest);
        glViewport(Viewport[0], Viewport[1], Viewport[2], Viewport[3]);
        glScissor(Scissor[0], Scissor[1], Scissor[2], Scissor[3]);
    }
    SavedState(const SavedState&) = delete;
    SavedState& operator=(const SavedState&) = delete;

    static void Set(GLenum capability, GLboolean on) {
        if (on) glEnable(capability);
        else glDisable(capability);
    }
};

} // namespace

// One set of GL objects for one Draw call. It owns them, so it is not copyable, and both creating
// and destroying it need the GL context.
struct GLUIPass::Slot {
    GLuint VertexArray = 0;
    SyncedBuffer Vertices;
    SyncedBuffer Indices;

    Slot() {
        glGenVertexArrays(1, &VertexArray);
        glGenBuffers(1, &Vertices.Name);
        glGenBuffers(1, &Indices.Name);
        Vertices.Target = GL_ARRAY_BUFFER;
        Indices.Target = GL_ELEMENT_ARRAY_BUFFER;
        // The vertex array is bound first because it records the element buffer binding, the
        // enabled attributes and their pointers. The GL_ARRAY_BUFFER binding is not recorded; each
        // pointer call captures the buffer bound at that moment.
        glBindVertexArray(VertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, Vertices.Name);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, Indices.Name);
        for (GLuint attribute = 0; attribute < 3; ++attribute) glEnableVertexAttribArray(attribute);
        PointAttributes(0);
    }
    ~Slot() {
        glDeleteBuffers(1, &Vertices.Name);
        glDeleteBuffers(1, &Indices.Name);
        glDeleteVertexArrays(1, &VertexArray);
    }
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;
};

// The added newline ends the `#version` directive, which must have its line to itself.
GLUIPass::GLUIPass(const std::string& shaderVersion) : _program(GLShader::Link(shaderVersion + "\n", VERTEX_SHADER, FRAGMENT_SHADER, "GLUIPass")) {
    if (!_program) return;
    _projection = glGetUniformLocation(_program, "projection");
    _texture = glGetUniformLocation(_program, "image");
}

GLUIPass::~GLUIPass() {
    // Cleared by hand so that the slots' GL objects are deleted before the program.
    _slots.clear();
    if (_program) glDeleteProgram(_program);
}

GLUIPass::Slot& GLUIPass::NextSlot() {
    // Slots are created on demand and reused later. Each is held by pointer, so a returned
    // reference survives growth of the vector.
    if (_nextSlot == _slots.size()) _slots.push_back(std::make_unique<Slot>());
    return *_slots[_nextSlot++];
}

void GLUIPass::Upload(Slot& slot, const ImDrawData& data) {
    // Clearing keeps the vectors' memory, so a steady interface stages without allocating.
    slot.Vertices.Staged.clear();
    slot.Indices.Staged.clear();
    for (int i = 0; i < data.CmdListsCount; ++i) {
        Append(slot.Vertices.Staged, data.CmdLists[i]->VtxBuffer);
        Append(slot.Indices.Staged, data.CmdLists[i]->IdxBuffer);
    }
    // This binding must outlast the upload: PointAttributes in DrawLists captures it for each new
    // vertex offset.
    glBindBuffer(GL_ARRAY_BUFFER, slot.Vertices.Name);
    _uploadedBytes += slot.Vertices.Sync();
    // The element buffer is the vertex array's: bound with it.
    _uploadedBytes += slot.Indices.Sync();
}

void GLUIPass::SetUpState(glm::vec2 displayPos, glm::vec2 displaySize, glm::ivec2 frameSize) {
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Alpha has its own source factor of one so that coverage adds up: half-transparent over
    // opaque gives 0.5 + 1 × 0.5 = 1, where the colour factor would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_SCISSOR_TEST);
    glViewport(0, 0, frameSize.x, frameSize.y);
    // Display pixels (y down from the top) to clip space.
    const float l = displayPos.x, r = displayPos.x + displaySize.x;
    const float t = displayPos.y, b = displayPos.y + displaySize.y;
    // Column-major, as GL expects. For a display of 800 by 600 at the origin, x = 400 gives 1 - 1
    // = 0, the centre; y = 0 gives 1, the top edge, and y = 600 gives -2 + 1 = -1, the bottom. The
    // early return in Draw on an empty display keeps these divisions from dividing by zero.
    const float projection[16] = {
        2.0f / (r - l), 0, 0, 0, 0, 2.0f / (t - b), 0, 0, 0, 0, -1.0f, 0, (r + l) / (l - r), (t + b) / (b - t), 0, 1.0f,
    };
    glUseProgram(_program);
    glUniform1i(_texture, 0);
    glUniformMatrix4fv(_projection, 1, GL_FALSE, projection);
}

void GLUIPass::Draw(const ImDrawData& data, glm::ivec2 frameSize) {
    const glm::vec2 displaySize(data.DisplaySize.x, data.DisplaySize.y);
    if (!Ready() || data.CmdListsCount == 0 || frameSize.x <= 0 || frameSize.y <= 0 || displaySize.x <= 0 ||
        displaySize.y <= 0)
        return;
    // Taken before NextSlot, since building a new slot already changes the vertex array and buffer
    // bindings.
    SavedState saved;
    Slot& slot = NextSlot();
    glBindVertexArray(slot.VertexArray);
    Upload(slot, data);
    SetUpState({data.DisplayPos.x, data.DisplayPos.y}, displaySize, frameSize);
    DrawLists(data, frameSize);
}

void GLUIPass::DrawLists(const ImDrawData& data, glm::ivec2 frameSize) {
    const glm::vec2 scale(data.FramebufferScale.x, data.FramebufferScale.y);
    const glm::vec2 origin(data.DisplayPos.x, data.DisplayPos.y);
    const GLenum indexType = sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
    // Where the current list starts in the joined buffers, counted in vertices and indices. They
    // advance in the order Upload appended the lists, which must stay the same.
    std::size_t listVertex = 0, listIndex = 0;
    // The vertex the attributes now start from. It begins at 0 because a slot is built that way
    // and the end of this method puts it back.
    std::size_t pointedAt = 0;
    for (int i = 0; i < data.CmdListsCount; ++i) {
        const ImDrawList& list = *data.CmdLists[i];
        for (const ImDrawCmd& command : list.CmdBuffer) {
            if (command.UserCallback) {
                // The reset value is a marker to compare with, not a function to call.
                if (command.UserCallback == ImDrawCallback_ResetRenderState)
                    SetUpState(origin, {data.DisplaySize.x, data.DisplaySize.y}, frameSize);
                else command.UserCallback(&list, &command);
                continue;
            }
            // Clip rectangles are in display units; removing the origin and scaling turns them
            // into framebuffer pixels.
            const glm::vec2 min = (glm::vec2(command.ClipRect.x, command.ClipRect.y) - origin) * scale;
            const glm::vec2 max = (glm::vec2(command.ClipRect.z, command.ClipRect.w) - origin) * scale;
            // An inverted rectangle would give glScissor a negative size, which is a GL error.
            if (max.x <= min.x || max.y <= min.y || command.ElemCount == 0) continue;
            // GL measures the scissor box from the bottom left: in a frame 600 high, a clip from y
            // = 100 to 150 starts at 600 - 150 = 450 and is 50 high.
            glScissor(static_cast<GLint>(min.x), static_cast<GLint>(static_cast<float>(frameSize.y) - max.y),
                      static_cast<GLsizei>(max.x - min.x), static_cast<GLsizei>(max.y - min.y));
            glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<std::intptr_t>(command.GetTexID())));
            // Indices count from the command's own vertex offset: if the first list has 100
            // vertices, a command of the second with offset 20 starts at vertex 120, and its index
            // 0 means that vertex.
            const std::size_t firstVertex = listVertex + command.VtxOffset;
            if (firstVertex != pointedAt) {
                PointAttributes(firstVertex);
                pointedAt = firstVertex;
            }
            // The offset is in bytes: index 300 with 2-byte indices lies at 600.
            const auto offset = static_cast<std::uintptr_t>((listIndex + command.IdxOffset) * sizeof(ImDrawIdx));
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.ElemCount), indexType,
                           reinterpret_cast<const void*>(offset));
        }
        listVertex += static_cast<std::size_t>(list.VtxBuffer.Size);
        listIndex += static_cast<std::size_t>(list.IdxBuffer.Size);
    }
    // The vertex array remembers its pointers, so the slot's next use would otherwise start from
    // this frame's last offset.
    if (pointedAt != 0) PointAttributes(0);
}

} // namespace Engine
