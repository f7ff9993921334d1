/*
 * Draws a frame into the window's framebuffer: `BeginFrame` clears it and fixes the size that the
 * scene, the UI and read-backs then use, and `EndFrame` calls the caller's present function. Scene
 * and UI drawing go to two pass objects, the scene's made when first needed. Textures made here
 * are tracked by name in a set, which decides what may be updated or deleted and what the
 * destructor frees; font atlases go through the same path.
 */
#include "engine/Render/GLRenderer.h"

#include "engine/Core/Log.h"
#include "engine/Render/GLScenePass.h"
#include "engine/Render/GLUIPass.h"

#include <epoxy/gl.h>
#include <glm/common.hpp>
#include <imgui.h>

#include <cstring>

namespace Engine {

namespace {

GLuint ToGL(TextureId texture) { return static_cast<GLuint>(texture); }

// Uploads into the bound texture; rows go up as given, top row first, which is also how
// ImGui's texture coordinates read them (v = 0 at the top).
void Upload(const Bitmap& pixels) {
    // The rows are packed without padding, so GL must not expect any between them.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pixels.Width(), pixels.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.Data());
}

// Runs `action` with `texture` bound, leaving the caller's binding as it was.
template <typename Action>
void WithTexture(GLuint texture, Action action) {
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glBindTexture(GL_TEXTURE_2D, texture);
    action();
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
}

} // namespace

GLRenderer::GLRenderer(std::function<void()> present)
    : _present(std::move(present)),
      _shaderVersion(epoxy_is_desktop_gl() ? "#version 330" : "#version 300 es"),
      _ui(std::make_unique<GLUIPass>(_shaderVersion)) {
    if (!_ui->Ready()) Log::Error("GLRenderer: the UI's shaders could not be built; the UI will not be drawn");
}

GLRenderer::~GLRenderer() {
    _scene.reset();
    _ui.reset();
    for (TextureId texture : _textures) {
        GLuint name = ToGL(texture);
        glDeleteTextures(1, &name);
    }
}

void GLRenderer::BeginFrame(glm::ivec2 size, const glm::vec4& clearColour) {
    _frameSize = glm::max(size, glm::ivec2(0));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, _frameSize.x, _frameSize.y);
    // A clear obeys the scissor box and the write masks, so limits left by an earlier pass would
    // keep parts of the old frame on screen.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(clearColour.x, clearColour.y, clearColour.z, clearColour.w);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    _ui->BeginFrame();
}

void GLRenderer::DrawScene(const RenderList& list) {
    // Made on first use: a program that draws only the UI compiles no scene shaders.
    if (!_scene) _scene = std::make_unique<GLScenePass>(_shaderVersion);
    _scene->Draw(list, _frameSize);
}

int GLRenderer::LastSceneDraws() const { return _scene ? _scene->LastMeshDraws() : 0; }

void GLRenderer::DrawUI(ImDrawData* drawData) {
    if (drawData && drawData->Valid) _ui->Draw(*drawData, _frameSize);
}

bool GLRenderer::CanDrawUI() const { return _ui->Ready(); }

std::size_t GLRenderer::UploadedUIBytes() const { return _ui->UploadedBytes(); }

void GLRenderer::UploadFontAtlas(ImFontAtlas& atlas) {
    auto known = _fontAtlases.find(&atlas);
    // The upload is skipped only while the atlas still carries the id given to it here. With any
    // other id its pixels are sent again, into the texture already kept for it if there is one.
    if (known != _fontAtlases.end() && atlas.TexID == reinterpret_cast<ImTextureID>(known->second)) return;
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    atlas.GetTexDataAsRGBA32(&pixels, &width, &height);
    Bitmap bitmap(width, height);
    if (!pixels || bitmap.Empty()) {
        Log::Error("GLRenderer: the font atlas has no pixels");
        return;
    }
    std::memcpy(bitmap.Data(), pixels, bitmap.ByteCount());
    if (known != _fontAtlases.end()) {
        UpdateTexture(known->second, bitmap);
    } else {
        known = _fontAtlases.emplace(&atlas, CreateTexture(bitmap)).first;
    }
    atlas.SetTexID(reinterpret_cast<ImTextureID>(known->second));
}

void GLRenderer::EndFrame() {
    if (_present) _present();
}

Bitmap GLRenderer::ReadPixels(glm::ivec2 origin, glm::ivec2 size) {
    // Both corners are clamped, so a rectangle partly outside the frame shrinks to the part
    // inside. In a 100 x 50 frame, origin (-10, 5) and size (30, 10) give corners (0, 5) and (20,
    // 15): an image of 20 x 10, read from GL row 50 - 15 = 35.
    const glm::ivec2 from = glm::clamp(origin, glm::ivec2(0), _frameSize);
    const glm::ivec2 to = glm::clamp(origin + glm::max(size, glm::ivec2(0)), glm::ivec2(0), _frameSize);
    Bitmap image(to.x - from.x, to.y - from.y);
    if (image.Empty()) return image;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL counts rows from the bottom.
    glReadPixels(from.x, _frameSize.y - to.y, image.Width(), image.Height(), GL_RGBA, GL_UNSIGNED_BYTE,
                 image.Data());
    image.FlipRows();
    return image;
}

Bitmap GLRenderer::Screenshot() {
    Bitmap image = ReadPixels({0, 0}, _frameSize);
    image.MakeOpaque();
    return image;
}

TextureId GLRenderer::CreateTexture(const Bitmap& pixels) {
    if (pixels.Empty()) {
        Log::Warning("GLRenderer: cannot make a texture from an empty image");
        return NO_TEXTURE;
    }
    GLuint name = 0;
    glGenTextures(1, &name);
    WithTexture(name, [&] {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        Upload(pixels);
    });
    _textures.insert(name);
    return name;
}

void GLRenderer::UpdateTexture(TextureId texture, const Bitmap& pixels) {
    // Only names made by `CreateTexture` and not yet destroyed are accepted. The new image may
    // differ in size, because `Upload` defines the storage anew.
    if (!_textures.contains(texture) || pixels.Empty()) {
        Log::Warning(fmt::format("GLRenderer: cannot update texture {}", texture));
        return;
    }
    WithTexture(ToGL(texture), [&] { Upload(pixels); });
}

void GLRenderer::DestroyTexture(TextureId texture) {
    // An unknown or already destroyed name stops here; GL may have given the same number to
    // another texture since, which must not be deleted.
    if (!_textures.erase(texture)) return;
    GLuint name = ToGL(texture);
    glDeleteTextures(1, &name);
}

} // namespace Engine
