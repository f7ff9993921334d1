#pragma once
// The battle corridor (see BattleCorridor) drawn offscreen through the scene's own camera rig,
// sun and sky, one picture a step. Skips where there is no GL.
#include "BattleCorridor.h"

#include "engine/Render/Bitmap.h"
#include "engine/Render/GLRenderer.h"
#include "support/OffscreenScene.h"

#include <string>

namespace Scenarios {

class BattleCorridorLook : public BattleCorridor, protected TestSupport::OffscreenScene {
protected:
    void SetUp() override {
        std::string why;
        if (!OpenScene(App, why)) GTEST_SKIP() << "no OpenGL context here: " << why;
        BattleCorridor::SetUp();
    }

    void TearDown() override {
        CloseScene(App);
        BattleCorridor::TearDown();
    }

    // One step of the battle, drawn.
    Engine::Bitmap Draw() {
        Renderer->BeginFrame(Size, {0, 0, 0, 1});
        Step();
        Engine::Bitmap shot = Renderer->Screenshot();
        Renderer->EndFrame();
        return shot;
    }
};

} // namespace Scenarios
