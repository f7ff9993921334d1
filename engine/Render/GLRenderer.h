#pragma once
#include "engine/Render/IRenderer.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace Engine {

class GLScenePass;
class GLUIPass;

/// The OpenGL 3.3 backend (through libepoxy). It clears the window's frame, draws the scene (see
/// `GLScenePass`), draws ImGui draw data from anywhere (the UI's context-free draw lists, the
/// debug panel's own context) through buffers it keeps from frame to frame (see `GLUIPass`),
/// makes the textures of font atlases and sprites, and reads pixels back for screenshots.
/// @warning Every call needs its GL context current on the calling thread, for its whole life.
class GLRenderer : public IRenderer {
public:
    /// Needs a current GL context on this thread; `present` shows the finished frame (the
    /// window's buffer swap).
    explicit GLRenderer(std::function<void()> present);
    /// Gives back the GL objects it made (the context must still be current).
    ~GLRenderer() override;
    GLRenderer(const GLRenderer&) = delete;
    GLRenderer& operator=(const GLRenderer&) = delete;

    void BeginFrame(glm::ivec2 size, const glm::vec4& clearColour) override;
    void DrawScene(const RenderList& list) override;
    void DrawUI(ImDrawData* drawData) override;
    void EndFrame() override;
    Bitmap ReadPixels(glm::ivec2 origin, glm::ivec2 size) override;
    Bitmap Screenshot() override;
    TextureId CreateTexture(const Bitmap& pixels) override;
    void UpdateTexture(TextureId texture, const Bitmap& pixels) override;
    void DestroyTexture(TextureId texture) override;
    void UploadFontAtlas(ImFontAtlas& atlas) override;
    glm::ivec2 FrameSize() const override { return _frameSize; }

    /// False when the UI's shaders could not be built (logged); frames then show no UI.
    bool CanDrawUI() const;
    /// Bytes of UI vertices and indices sent to GL so far: a frame whose UI did not change sends none.
    std::size_t UploadedUIBytes() const;
    /// The scene pass, once a scene has been drawn (null before).
    const GLScenePass* ScenePass() const { return _scene.get(); }
    /// Mesh draw calls of the last scene drawn (one per batch, the shadow map's included).
    int LastSceneDraws() const;
    /// "#version 330" on desktop GL, "#version 300 es" on GL ES.
    const std::string& ShaderVersion() const { return _shaderVersion; }

private:
    std::function<void()> _present;
    std::string _shaderVersion;
    glm::ivec2 _frameSize{0, 0};
    std::unique_ptr<GLUIPass> _ui;
    std::set<TextureId> _textures;
    std::map<ImFontAtlas*, TextureId> _fontAtlases;
    std::unique_ptr<GLScenePass> _scene;
};

} // namespace Engine
