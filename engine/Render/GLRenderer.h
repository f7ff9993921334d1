#pragma once
#include "engine/Render/IRenderer.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

struct ImGuiContext;

namespace Engine {

class GLScenePass;

// The OpenGL 3.3 backend (through libepoxy). It clears the window's frame, draws the scene (see
// `GLScenePass`), draws UI draw data with Dear ImGui's own OpenGL3 backend, makes the textures of
// font atlases and sprites, and reads pixels back for screenshots.
//
// The ImGui backend keeps its state in an ImGui context; the renderer gives it one of its own,
// so that draw data from anywhere (the UI's context-free draw lists, the debug panel's own
// context) draws the same way and no outside context has to outlive the renderer.
class GLRenderer : public IRenderer {
public:
    // Needs a current GL context on this thread; `present` shows the finished frame (the
    // window's buffer swap).
    explicit GLRenderer(std::function<void()> present);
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

    // False when Dear ImGui's backend could not start (logged); frames then show no UI.
    bool CanDrawUI() const { return _uiReady; }
    // The scene pass, once a scene has been drawn (null before).
    const GLScenePass* ScenePass() const { return _scene.get(); }
    // Mesh draw calls of the last scene drawn (one per batch, the shadow map's included).
    int LastSceneDraws() const;
    // "#version 330" on desktop GL, "#version 300 es" on GL ES.
    const std::string& ShaderVersion() const { return _shaderVersion; }

private:
    std::function<void()> _present;
    std::string _shaderVersion;
    glm::ivec2 _frameSize{0, 0};
    ImGuiContext* _backendContext = nullptr;
    bool _uiReady = false;
    std::set<TextureId> _textures;
    std::map<ImFontAtlas*, TextureId> _fontAtlases;
    std::unique_ptr<GLScenePass> _scene;
};

} // namespace Engine
