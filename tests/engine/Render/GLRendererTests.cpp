/*
 * Draws through the renderer into an offscreen frame and reads pixels back to check clearing, UI
 * drawing, textures, reads and upload counts. The fixture opens the GL context, and a test that
 * wants ImGui calls StartUI itself, which leaves the others running with no ImGui context. Shapes
 * go in between BeginUIFrame and EndUIFrame, whose draw data goes to DrawUI. Drawing and reading
 * both happen between the renderer's BeginFrame and EndFrame. Two tests build draw lists by hand
 * instead: one to draw without a context, the other to count the vertex bytes sent from frame to
 * frame.
 */
#include "engine/Core/Log.h"
#include "engine/Platform/Window.h"
#include "engine/Render/GLRenderer.h"
#include "support/PixelChecks.h"
#include "support/ProgramRunner.h"
#include "support/OffscreenGL.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <memory>
#include <utility>
#include <vector>

using namespace Engine;
using TestSupport::ColourNear;

namespace {

constexpr glm::vec4 BLUE{0, 0, 1, 1};
constexpr glm::u8vec4 BLUE_BYTES{0, 0, 255, 255};
constexpr glm::u8vec4 RED_BYTES{255, 0, 0, 255};

// Runs on SDL's offscreen driver, whatever display there is; skipped where GL is missing.
class GLRendererTest : public ::testing::Test, protected TestSupport::OffscreenGL {
protected:
    void SetUp() override {
        std::string why;
        // A skip here returns from SetUp and the test body does not run, but TearDown still does,
        // so it has to work after a failed open as well.
        if (!OpenOffscreen(why)) GTEST_SKIP() << "no OpenGL context here: " << why;
    }

    void TearDown() override {
        if (UI) ImGui::DestroyContext(UI);
        CloseOffscreen();
    }

    // An ImGui context of the test's own, its font atlas on the renderer.
    void StartUI() {
        // With no other context current, the new one becomes current, so GetIO below reads its
        // settings.
        UI = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        // NewFrame needs a display size and a built font atlas, so both are settled here. One UI
        // unit is then one pixel of the frame.
        io.DisplaySize = ImVec2(float(Size.x), float(Size.y));
        Renderer->UploadFontAtlas(*io.Fonts);
    }

    // Gives the foreground list, which needs no window, so the coordinates a test passes are frame
    // pixels with no padding or scrolling added.
    ImDrawList& BeginUIFrame() {
        ImGui::NewFrame();
        return *ImGui::GetForegroundDrawList();
    }

    ImDrawData* EndUIFrame() {
        ImGui::Render();
        return ImGui::GetDrawData();
    }

    ImGuiContext* UI = nullptr;
};

TEST_F(GLRendererTest, ClearsTheWholeFrameToTheClearColour) {
    Renderer->BeginFrame(Size, {0.2f, 0.4f, 0.6f, 1});
    const glm::u8vec4 expected = Bitmap::ToBytes({0.2f, 0.4f, 0.6f, 1});
    // Size - 1 is the last pixel on both axes. The clear colour becomes about 51, 102 and 153,
    // with one step allowed for rounding.
    for (glm::ivec2 at : {glm::ivec2(0, 0), Size - 1, glm::ivec2(Size.x / 2, Size.y / 3)}) {
        EXPECT_TRUE(ColourNear(Renderer->ReadPixels(at, {1, 1}).Pixel(0, 0), expected, 1)) << at.x << "," << at.y;
    }
    Renderer->EndFrame();
}

TEST_F(GLRendererTest, DrawsAFilledUIRectangleWhereTheUIPutsIt) {
    StartUI();
    Renderer->BeginFrame(Size, BLUE);
    // Near the top left, so that a frame read upside down would miss it.
    BeginUIFrame().AddRectFilled(ImVec2(100, 40), ImVec2(300, 120), IM_COL32(255, 0, 0, 255));
    Renderer->DrawUI(EndUIFrame());

    const Bitmap frame = Renderer->Screenshot();
    ASSERT_EQ(frame.Size(), Size);
    EXPECT_TRUE(ColourNear(frame.Pixel(200, 80), RED_BYTES));
    EXPECT_TRUE(ColourNear(frame.Pixel(102, 42), RED_BYTES));
    EXPECT_TRUE(ColourNear(frame.Pixel(297, 117), RED_BYTES));
    EXPECT_TRUE(ColourNear(frame.Pixel(200, 20), BLUE_BYTES));
    // Row 80 is the middle of the rectangle; counted from the bottom it is about the row a flipped
    // frame would show red.
    EXPECT_TRUE(ColourNear(frame.Pixel(200, Size.y - 80), BLUE_BYTES));
    EXPECT_TRUE(ColourNear(frame.Pixel(50, 80), BLUE_BYTES));
    const int redPixels = TestSupport::CountPixelsNear(frame, RED_BYTES);
    // 200 by 80 is 16000 pixels, give or take 320, so a rectangle of the wrong size fails even if
    // the sampled points pass.
    EXPECT_NEAR(redPixels, 200 * 80, 200 * 80 / 50);
    Renderer->EndFrame();
}

TEST_F(GLRendererTest, UploadsSpriteTexturesTopRowFirst) {
    StartUI();
    Bitmap sprite(2, 2);
    sprite.SetPixel(0, 0, {255, 0, 0, 255});
    sprite.SetPixel(1, 0, {0, 255, 0, 255});
    sprite.SetPixel(0, 1, {255, 255, 0, 255});
    sprite.SetPixel(1, 1, {255, 255, 255, 255});
    const TextureId texture = Renderer->CreateTexture(sprite);
    ASSERT_NE(texture, NO_TEXTURE);

    Renderer->BeginFrame(Size, BLUE);
    BeginUIFrame().AddImage(reinterpret_cast<ImTextureID>(texture), ImVec2(0, 0), ImVec2(200, 200));
    Renderer->DrawUI(EndUIFrame());
    const Bitmap frame = Renderer->Screenshot();
    // Each texel covers 100 by 100 pixels, so 50 and 150 lie at texel centres, where linear
    // filtering hardly mixes neighbours: pixel 50 samples at 50.5 / 100 = 0.505 texels, against a
    // centre of 0.5.
    EXPECT_TRUE(ColourNear(frame.Pixel(50, 50), sprite.Pixel(0, 0), 4));
    EXPECT_TRUE(ColourNear(frame.Pixel(150, 50), sprite.Pixel(1, 0), 4));
    EXPECT_TRUE(ColourNear(frame.Pixel(50, 150), sprite.Pixel(0, 1), 4));
    EXPECT_TRUE(ColourNear(frame.Pixel(150, 150), sprite.Pixel(1, 1), 4));
    Renderer->EndFrame();

    // An update replaces the pixels under the same id.
    Renderer->UpdateTexture(texture, Bitmap::Filled(2, 2, {0, 255, 0, 255}));
    Renderer->BeginFrame(Size, BLUE);
    BeginUIFrame().AddImage(reinterpret_cast<ImTextureID>(texture), ImVec2(0, 0), ImVec2(200, 200));
    Renderer->DrawUI(EndUIFrame());
    EXPECT_TRUE(ColourNear(Renderer->ReadPixels({50, 50}, {1, 1}).Pixel(0, 0), {0, 255, 0, 255}, 4));
    Renderer->EndFrame();
    Renderer->DestroyTexture(texture);
}

TEST_F(GLRendererTest, DrawsTextWithAnUploadedFontAtlasAndLeavesTheCallersContextCurrent) {
    StartUI();
    const ImTextureID atlasTexture = ImGui::GetIO().Fonts->TexID;
    EXPECT_NE(atlasTexture, nullptr);
    Renderer->UploadFontAtlas(*ImGui::GetIO().Fonts);
    EXPECT_EQ(ImGui::GetIO().Fonts->TexID, atlasTexture) << "an atlas already uploaded is not uploaded again";

    Renderer->BeginFrame(Size, {0, 0, 0, 1});
    BeginUIFrame().AddText(ImGui::GetFont(), 40, ImVec2(20, 20), IM_COL32(255, 255, 255, 255), "Spellway");
    Renderer->DrawUI(EndUIFrame());
    // ImGui works through one global context pointer, so DrawUI must leave it as it was or the
    // caller's next ImGui call would act on another context.
    EXPECT_EQ(ImGui::GetCurrentContext(), UI);
    const Bitmap text = Renderer->ReadPixels({20, 20}, {300, 60});
    EXPECT_GT(TestSupport::CountPixelsNear(text, {255, 255, 255, 255}, 40), 100);
    Renderer->EndFrame();
}

TEST_F(GLRendererTest, ScreenshotsAreOpaqueAndMatchThePngWritten) {
    TestSupport::TemporaryFolder folder;
    Renderer->BeginFrame(Size, {1, 0.5f, 0, 0.25f});
    const Bitmap shot = Renderer->Screenshot();
    Renderer->EndFrame();
    EXPECT_EQ(shot.Pixel(5, 5).w, 255);
    ASSERT_TRUE(shot.WritePng(folder / "frame.png"));
    const auto loaded = TestSupport::ProgramRunner::LoadPng(folder / "frame.png");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Size(), Size);
    EXPECT_TRUE(ColourNear(loaded->Pixel(Size.x - 1, Size.y - 1), Bitmap::ToBytes({1, 0.5f, 0, 1}), 1));
}

TEST_F(GLRendererTest, ReadsAreClippedToTheFrame) {
    Renderer->BeginFrame(Size, BLUE);
    // Starts five pixels before the far corner, so of the 20 by 20 asked for only 5 by 5 lie in
    // the frame.
    const Bitmap corner = Renderer->ReadPixels(Size - 5, {20, 20});
    EXPECT_EQ(corner.Size(), glm::ivec2(5, 5));
    EXPECT_TRUE(ColourNear(corner.Pixel(4, 4), BLUE_BYTES));
    EXPECT_TRUE(Renderer->ReadPixels({-50, 0}, {10, 10}).Empty());
    Renderer->EndFrame();
}

TEST_F(GLRendererTest, EmptyAndUnknownTexturesAreRefusedWithAWarning) {
    ScopedLogCapture log;
    EXPECT_EQ(Renderer->CreateTexture(Bitmap()), NO_TEXTURE);
    Renderer->UpdateTexture(12345, Bitmap(1, 1));
    // One warning from each call above. DestroyTexture comes after the count, so the test only
    // asks that it survives an unknown id.
    EXPECT_EQ(log->Count(LogLevel::Warning, "GLRenderer: cannot"), 2);
    Renderer->DestroyTexture(12345);
}

TEST_F(GLRendererTest, DrawsDrawListsMadeWithoutAnyImGuiContext) {
    // As the UI toolkit makes them: a draw list over shared data and a font atlas of its own.
    ImFontAtlas atlas;
    Renderer->UploadFontAtlas(atlas);
    ImDrawListSharedData shared;
    // Known only once the atlas is built, hence read after the upload. Filled shapes sample this
    // white texel, so their vertex colour comes out unchanged.
    shared.TexUvWhitePixel = atlas.TexUvWhitePixel;
    shared.ClipRectFullscreen = ImVec4(0, 0, float(Size.x), float(Size.y));
    ImDrawList list(&shared);
    // Gives the list its first draw command, which the texture and clip rectangle pushed next are
    // written to.
    list._ResetForNewFrame();
    list.PushTextureID(atlas.TexID);
    list.PushClipRectFullScreen();
    list.AddRectFilled(ImVec2(500, 300), ImVec2(600, 400), IM_COL32(255, 0, 0, 255));
    ImDrawList* lists[] = {&list};
    ImDrawData data;
    data.Valid = true;
    data.CmdLists = lists;
    data.CmdListsCount = 1;
    data.TotalVtxCount = list.VtxBuffer.Size;
    data.TotalIdxCount = list.IdxBuffer.Size;
    data.DisplayPos = ImVec2(0, 0);
    data.DisplaySize = ImVec2(float(Size.x), float(Size.y));
    data.FramebufferScale = ImVec2(1, 1);

    ASSERT_EQ(ImGui::GetCurrentContext(), nullptr);
    Renderer->BeginFrame(Size, BLUE);
    Renderer->DrawUI(&data);
    Renderer->DrawUI(nullptr);
    EXPECT_EQ(ImGui::GetCurrentContext(), nullptr);
    EXPECT_TRUE(ColourNear(Renderer->ReadPixels({550, 350}, {1, 1}).Pixel(0, 0), RED_BYTES));
    EXPECT_TRUE(ColourNear(Renderer->ReadPixels({450, 350}, {1, 1}).Pixel(0, 0), BLUE_BYTES));
    Renderer->EndFrame();
}

// Draw lists over shared data of their own, as the UI toolkit makes them.
class UIDrawLists {
public:
    explicit UIDrawLists(glm::ivec2 size, ImTextureID white) : _white(white) {
        _shared.ClipRectFullscreen = ImVec4(0, 0, float(size.x), float(size.y));
        _data.Valid = true;
        _data.DisplaySize = ImVec2(float(size.x), float(size.y));
        _data.FramebufferScale = ImVec2(1, 1);
    }

    // The lists of `rectangles` (each a list of rectangles in one colour), begun afresh.
    ImDrawData* Make(const std::vector<std::vector<std::pair<ImVec4, ImU32>>>& rectangles) {
        // Drops the lists of the last call, so what Make returned then is no longer usable. The
        // new lists hold their vertices in buffers of their own, so a renderer has to compare
        // contents to find them unchanged.
        _lists.clear();
        _pointers.clear();
        for (const auto& group : rectangles) {
            auto& list = *_lists.emplace_back(std::make_unique<ImDrawList>(&_shared));
            list._ResetForNewFrame();
            list.PushTextureID(_white);
            list.PushClipRectFullScreen();
            for (const auto& [box, colour] : group) list.AddRectFilled(ImVec2(box.x, box.y), ImVec2(box.z, box.w), colour);
            _pointers.push_back(&list);
        }
        // Taken after the loop, because push_back can move the array.
        _data.CmdLists = _pointers.data();
        _data.CmdListsCount = static_cast<int>(_pointers.size());
        return &_data;
    }

private:
    ImTextureID _white;
    // The lists point at this, so it is declared before them and destroyed after them.
    ImDrawListSharedData _shared;
    std::vector<std::unique_ptr<ImDrawList>> _lists;
    std::vector<ImDrawList*> _pointers;
    ImDrawData _data;
};

TEST_F(GLRendererTest, UploadsOnlyTheUIVerticesThatChanged) {
    // White pixels to draw plain rectangles with.
    const TextureId white = Renderer->CreateTexture(Bitmap::Filled(1, 1, {255, 255, 255, 255}));
    UIDrawLists ui(Size, reinterpret_cast<ImTextureID>(white));
    UIDrawLists overlay(Size, reinterpret_cast<ImTextureID>(white));
    constexpr ImU32 RED = IM_COL32(255, 0, 0, 255), GREEN = IM_COL32(0, 255, 0, 255);
    // A row of squares in one list and one more in a second list, then an overlay's square.
    auto frame = [&](ImU32 fifth) {
        std::vector<std::pair<ImVec4, ImU32>> row;
        // Square 5 spans x 200 to 230 and square 6 spans 240 to 270, so the checks read their
        // middles at 215 and 255.
        for (int i = 0; i < 10; ++i) row.push_back({ImVec4(i * 40.0f, 0, i * 40.0f + 30, 30), i == 5 ? fifth : RED});
        Renderer->BeginFrame(Size, BLUE);
        const std::size_t before = Renderer->UploadedUIBytes();
        Renderer->DrawUI(ui.Make({row, {{ImVec4(0, 100, 30, 130), GREEN}}}));
        Renderer->DrawUI(overlay.Make({{{ImVec4(0, 200, 30, 230), GREEN}}}));
        // Leaves the renderer's frame open for the pixel checks, so the caller has to end it.
        return Renderer->UploadedUIBytes() - before;
    };

    EXPECT_GT(frame(RED), 0u);
    EXPECT_TRUE(ColourNear(Renderer->ReadPixels({215, 15}, {1, 1}).Pixel(0, 0), RED_BYTES));
    EXPECT_TRUE(ColourNear(Renderer->ReadPixels({15, 115}, {1, 1}).Pixel(0, 0), {0, 255, 0, 255}));
    EXPECT_TRUE(ColourNear(Renderer->ReadPixels({15, 215}, {1, 1}).Pixel(0, 0), {0, 255, 0, 255}));
    Renderer->EndFrame();

    // Two DrawUI calls share each frame, so the second must be compared with its own vertices of
    // the frame before, not with what the first just sent.
    EXPECT_EQ(frame(RED), 0u) << "an unchanged UI is sent again";
    Renderer->EndFrame();

    // One square's four vertices change colour: at most those are sent.
    const std::size_t sent = frame(GREEN);
    EXPECT_GT(sent, 0u);
    // Only the colour differs, not positions or texture coordinates. With ImGui's usual 20-byte
    // vertex the limit is 80 bytes, out of 48 vertices in all.
    EXPECT_LE(sent, 4 * sizeof(ImDrawVert));
    EXPECT_TRUE(ColourNear(Renderer->ReadPixels({215, 15}, {1, 1}).Pixel(0, 0), {0, 255, 0, 255}));
    EXPECT_TRUE(ColourNear(Renderer->ReadPixels({255, 15}, {1, 1}).Pixel(0, 0), RED_BYTES));
    EXPECT_TRUE(ColourNear(Renderer->ReadPixels({15, 115}, {1, 1}).Pixel(0, 0), {0, 255, 0, 255}));
    Renderer->EndFrame();
    Renderer->DestroyTexture(white);
}

} // namespace
