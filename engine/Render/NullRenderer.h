#pragma once
#include "engine/Render/IRenderer.h"

#include <map>
#include <string>
#include <vector>

namespace Engine {

/// Draws nothing. It remembers what it was asked to do, so that a test can check that a frame
/// was begun, the UI drawn and textures made, and it hands back blank pixels when read.
/// @warning Every call adds to `Calls()`, which grows until `ClearCalls`: a long run should clear it.
class NullRenderer : public IRenderer {
public:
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

    /// The calls in order: "BeginFrame", "DrawScene", "DrawUI", "EndFrame", "ReadPixels", "Screenshot",
    /// "CreateTexture", "UpdateTexture", "DestroyTexture", "UploadFontAtlas".
    const std::vector<std::string>& Calls() const { return _calls; }
    /// `BeginFrame` calls so far.
    int FramesBegun() const { return _framesBegun; }
    /// `EndFrame` calls so far.
    int FramesEnded() const { return _framesEnded; }
    /// Between a `BeginFrame` and its `EndFrame`.
    bool InFrame() const { return _framesBegun > _framesEnded; }
    /// The colour given to the last `BeginFrame`.
    glm::vec4 LastClearColour() const { return _lastClearColour; }
    /// Draw lists of the last DrawUI (zero for null draw data).
    int LastUICommandLists() const { return _lastUICommandLists; }
    /// Vertices of the last DrawUI (zero for null draw data).
    int LastUIVertices() const { return _lastUIVertices; }

    /// What the last DrawScene was asked to draw (a copy).
    const RenderList& LastScene() const { return _lastScene; }
    /// `DrawScene` calls so far.
    int ScenesDrawn() const { return _scenesDrawn; }
    /// The mesh draw calls the last scene makes (one per batch, the shadow map's included), as
    /// the GL backend makes them.
    int LastSceneDraws() const { return _lastScene.MeshDraws(); }
    /// The mesh draw calls of the last frame ended (every scene drawn between its `BeginFrame`
    /// and `EndFrame`, counted as `LastSceneDraws` counts one): "one draw per material" is read here.
    int LastFrameDraws() const { return _lastFrameDraws; }
    /// Meshes alive in the process now (`Mesh::LiveCount`), beside the draws: a room handed out
    /// again and again must not raise it.
    int LiveMeshes() const;

    /// Live textures by id, with their sizes.
    const std::map<TextureId, glm::ivec2>& Textures() const { return _textures; }

    /// Forgets the calls recorded so far (the counts and textures stay).
    void ClearCalls() { _calls.clear(); }

private:
    std::vector<std::string> _calls;
    glm::ivec2 _frameSize{0, 0};
    glm::vec4 _lastClearColour{0, 0, 0, 0};
    int _framesBegun = 0;
    int _framesEnded = 0;
    int _lastUICommandLists = 0;
    int _lastUIVertices = 0;
    std::map<TextureId, glm::ivec2> _textures;
    RenderList _lastScene;
    int _scenesDrawn = 0;
    int _frameDraws = 0;
    int _lastFrameDraws = 0;
    TextureId _nextTexture = 1;
};

} // namespace Engine
