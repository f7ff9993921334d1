#pragma once
#include "engine/Core/FrameSystem.h"
#include "engine/Render/RenderList.h"

#include <vector>

namespace Engine {

class IRenderer;
class MeshRenderer;

/// The scene pass: in the frame's draw phase (before the UI), gathers the enabled mesh renderers
/// and particle systems on active objects of the loaded scenes, the main camera, light and sky,
/// and hands them to the renderer in one `DrawScene`. Nothing is drawn without an enabled camera.
///
///     Engine::SceneRenderer sceneRenderer(renderer);
///     app.AddSystem(sceneRenderer);   // in the draw phase, before the UI (the host draws the UI after Tick)
///
/// The list keeps its storage from frame to frame, so a steady frame allocates nothing.
class SceneRenderer : public IFrameSystem {
public:
    /// Draws into `renderer`, which must outlive it.
    explicit SceneRenderer(IRenderer& renderer);

    /// The draw phase only.
    FramePhases Phases() const override { return {FramePhase::Draw}; }
    /// Builds this frame's list and draws it.
    void OnDraw() override;
    /// Builds the list for a frame of `frameSize` pixels without drawing it; false without a
    /// camera (the list is then empty).
    /// @warning Walks every enabled mesh renderer and particle system: once a frame, not per query.
    bool Build(glm::ivec2 frameSize);
    /// The list of the last frame built.
    const RenderList& LastList() const { return _list; }

private:
    IRenderer& _renderer;
    RenderList _list;
    // Renderers in the shadow map's view, to be checked against where shadows are seen.
    std::vector<const MeshRenderer*> _mayCast;
};

} // namespace Engine
