/*
 * Checks the renderer that draws nothing and records what it was asked to do. The tests call its
 * frame, texture, UI and scene methods and then read back its call log, sizes and counters. Since
 * other tests rely on those records, the cases pin down when a counter changes: scene draws at
 * once, the frame's total when the frame ends.
 */
#include "engine/Core/Log.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/NullRenderer.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <string>
#include <vector>

using namespace Engine;

namespace {

using Calls = std::vector<std::string>;

TEST(NullRendererTest, RecordsAFrameInOrder) {
    NullRenderer renderer;
    renderer.BeginFrame({640, 360}, {0.1f, 0.2f, 0.3f, 1});
    EXPECT_TRUE(renderer.InFrame());
    // Null draw data is accepted: the call is still recorded and counts as zero command lists.
    renderer.DrawUI(nullptr);
    renderer.Screenshot();
    renderer.EndFrame();
    EXPECT_EQ(renderer.Calls(), (Calls{"BeginFrame", "DrawUI", "Screenshot", "EndFrame"}));
    EXPECT_FALSE(renderer.InFrame());
    EXPECT_EQ(renderer.FramesBegun(), 1);
    EXPECT_EQ(renderer.FrameSize(), glm::ivec2(640, 360));
    EXPECT_EQ(renderer.LastClearColour(), glm::vec4(0.1f, 0.2f, 0.3f, 1));
    EXPECT_EQ(renderer.LastUICommandLists(), 0);
}

TEST(NullRendererTest, ReadsBlankOpaqueScreenshotsAndClipsReadsToTheFrame) {
    NullRenderer renderer;
    renderer.BeginFrame({100, 50}, {1, 1, 1, 1});
    Bitmap shot = renderer.Screenshot();
    EXPECT_EQ(shot.Size(), glm::ivec2(100, 50));
    EXPECT_EQ(shot.Pixel(10, 10), glm::u8vec4(0, 0, 0, 255));

    struct Case {
        glm::ivec2 Origin, Size, Expected;
    };
    // The result is the part of the rectangle that lies in the 100 by 50 frame. From (95, 45) only
    // 5 columns and 5 rows remain, and from (-5, -5) the first 5 of each are cut off. A rectangle
    // outside, or one of negative width, gets width 0 and keeps its height.
    for (Case c : {Case{{0, 0}, {10, 10}, {10, 10}}, Case{{95, 45}, {10, 10}, {5, 5}}, Case{{-5, -5}, {10, 10}, {5, 5}},
                   Case{{200, 0}, {10, 10}, {0, 10}}, Case{{0, 0}, {-3, 4}, {0, 4}}}) {
        Bitmap read = renderer.ReadPixels(c.Origin, c.Size);
        EXPECT_EQ(glm::ivec2(read.Width(), read.Height()), c.Expected) << c.Origin.x << "," << c.Origin.y;
    }
}

TEST(NullRendererTest, KeepsTrackOfTexturesAndWarnsAboutUnknownOnes) {
    NullRenderer renderer;
    const TextureId first = renderer.CreateTexture(Bitmap(4, 4));
    const TextureId second = renderer.CreateTexture(Bitmap(8, 2));
    EXPECT_NE(first, NO_TEXTURE);
    EXPECT_NE(first, second);
    renderer.UpdateTexture(first, Bitmap(16, 16));
    EXPECT_EQ(renderer.Textures().at(first), glm::ivec2(16, 16));
    renderer.DestroyTexture(second);
    EXPECT_EQ(renderer.Textures().size(), 1u);

    ScopedLogCapture log;
    // The second id was valid until it was destroyed, so this covers a stale id. It has to be
    // logged as a warning and must not bring the texture back.
    renderer.UpdateTexture(second, Bitmap(1, 1));
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "no texture"));
}

TEST(NullRendererTest, CountsTheUIsDrawLists) {
    ImGuiContext* context = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // Stops ImGui from reading and writing its settings file during the test.
    io.IniFilename = nullptr;
    io.DisplaySize = ImVec2(320, 200);
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    // Fetching the pixels builds the font atlas, which ImGui needs before NewFrame when no backend
    // does it. The pixels themselves are not used.
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    ImGui::NewFrame();
    ImGui::GetForegroundDrawList()->AddRectFilled(ImVec2(10, 10), ImVec2(50, 50), IM_COL32(255, 0, 0, 255));
    ImGui::Render();

    NullRenderer renderer;
    renderer.DrawUI(ImGui::GetDrawData());
    EXPECT_EQ(renderer.LastUICommandLists(), 1);
    EXPECT_GE(renderer.LastUIVertices(), 4);
    // The draw data belongs to the context, so the context may go only after DrawUI has read it.
    ImGui::DestroyContext(context);
}

TEST(NullRendererTest, GivesAFontAtlasATextureIdOnce) {
    ImFontAtlas atlas;
    NullRenderer renderer;
    renderer.UploadFontAtlas(atlas);
    ASSERT_NE(atlas.TexID, nullptr);
    EXPECT_TRUE(atlas.IsBuilt());
    const ImTextureID first = atlas.TexID;
    // A repeated upload must keep the id that is already in use and must not create a second
    // texture.
    renderer.UploadFontAtlas(atlas);
    EXPECT_EQ(atlas.TexID, first);
    EXPECT_EQ(renderer.Textures().size(), 1u);
}

// A list with so many batches of each kind.
RenderList ListOf(int opaque, int transparent, int shadow, bool shadows) {
    RenderList list;
    list.Shadows = shadows;
    // The batches stay default-made, as the draw count depends on how many there are and not on
    // what they hold.
    list.OpaqueBatches.Batches.resize(std::size_t(opaque));
    list.TransparentBatches.Batches.resize(std::size_t(transparent));
    list.ShadowBatches.Batches.resize(std::size_t(shadow));
    return list;
}

// Each frame's draws are its scenes' batches, the shadow map's only when it is drawn; the count
// is the last ended frame's.
TEST(NullRendererTest, CountsTheDrawsOfEachFrame) {
    struct Case {
        std::vector<RenderList> Scenes;
        int Draws;
    };
    // With 2 opaque, 1 transparent and 3 shadow batches the count is 3 without shadows and 6 with
    // them. Two scenes in one frame add up: 2 + (1 + 1 + 2) = 6. One renderer serves all cases, so
    // a total not reset between frames would show.
    const Case cases[] = {
        {{}, 0},
        {{ListOf(2, 1, 3, false)}, 3},
        {{ListOf(2, 1, 3, true)}, 6},
        {{ListOf(2, 0, 0, false), ListOf(1, 1, 2, true)}, 6},
    };
    NullRenderer renderer;
    for (const Case& c : cases) {
        renderer.BeginFrame({64, 64}, {0, 0, 0, 1});
        for (const RenderList& scene : c.Scenes) renderer.DrawScene(scene);
        renderer.EndFrame();
        EXPECT_EQ(renderer.LastFrameDraws(), c.Draws) << c.Scenes.size() << " scenes";
    }
    // A frame under way does not change the last one's count.
    renderer.BeginFrame({64, 64}, {0, 0, 0, 1});
    renderer.DrawScene(ListOf(5, 0, 0, false));
    // Still the 6 of the last case, since EndFrame has not been called for the 5 new draws.
    EXPECT_EQ(renderer.LastFrameDraws(), 6);
    EXPECT_EQ(renderer.LastSceneDraws(), 5);
}

TEST(NullRendererTest, CountsTheMeshesAlive) {
    NullRenderer renderer;
    const int before = renderer.LiveMeshes();
    {
        const auto box = Mesh::Box({1, 1, 1});
        const auto plane = Mesh::Plane({1, 1});
        EXPECT_EQ(renderer.LiveMeshes(), before + 2);
    }
    EXPECT_EQ(renderer.LiveMeshes(), before);
}

} // namespace
