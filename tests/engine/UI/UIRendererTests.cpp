/*
 * Checks the ImGui draw data that the renderer builds from a tree of canvases, images, texts and
 * spotlights. A test arranges components, asks for the draw data and compares vertices, colours,
 * texture ids and clip rectangles; nothing is sent to a graphics device. Canvas coordinates grow
 * upwards from the lower-left corner and ImGui's grow downwards from the upper-left, so expected y
 * values are flipped against the screen height. The last group tests the splitting of colour tags
 * by itself, with no renderer involved.
 */
#include "UIFixture.h"

#include "engine/UI/CanvasGroup.h"
#include "engine/UI/ScrollRect.h"
#include "engine/UI/Spotlight.h"
#include "engine/UI/Text.h"
#include "engine/UI/UIRenderer.h"

#include <algorithm>
#include <set>
#include <vector>

using namespace Engine;

namespace {

class UIRendererTest : public UIFixture {
protected:
    // Each call builds the draw data anew, so a change to a component shows up in the next call
    // without running a frame.
    ImDrawData& Draw() { return *Renderer.BuildDrawData(1920, 1080); }

    // Every vertex the frame emitted.
    std::vector<ImDrawVert> Vertices() {
        ImDrawData& data = Draw();
        // The vertices are copied out, so a result can still be read after a later Draw().
        std::vector<ImDrawVert> vertices;
        for (int i = 0; i < data.CmdListsCount; ++i) {
            const ImDrawList* list = data.CmdLists[i];
            vertices.insert(vertices.end(), list->VtxBuffer.begin(), list->VtxBuffer.end());
        }
        return vertices;
    }

    static Rect Bounds(const std::vector<ImDrawVert>& vertices) {
        // Starting with the limits swapped lets the first vertex set both. With no vertices the
        // result is a meaningless inverted rectangle, so callers need something drawn.
        glm::vec2 min(1e9f), max(-1e9f);
        for (const auto& v : vertices) {
            min = glm::min(min, glm::vec2(v.pos.x, v.pos.y));
            max = glm::max(max, glm::vec2(v.pos.x, v.pos.y));
        }
        return Rect::FromMinMax(min, max);
    }

    SpriteRegistry Sprites;
    UIRenderer Renderer{Sprites};
};

TEST_F(UIRendererTest, ADisabledCanvasEmitsNothingAndAnEnabledOneItsQuads) {
    ImageAt("Panel", Root, {100, 100, 200, 50});
    auto& canvas = *Root.GetComponent<Canvas>();
    canvas.SetEnabled(false);
    EXPECT_EQ(Draw().TotalVtxCount, 0);
    EXPECT_EQ(Draw().CmdListsCount, 0);
    // An empty frame is still valid draw data, just with no lists in it.
    EXPECT_TRUE(Draw().Valid);

    canvas.SetEnabled(true);
    auto vertices = Vertices();
    ASSERT_EQ(vertices.size(), 4u);
    // ImGui's origin is the upper-left corner: canvas y 100..150 is screen y 930..980.
    ExpectRectNear(Bounds(vertices), {100, 930, 200, 50});
    EXPECT_EQ(Draw().DisplaySize.x, 1920);
}

TEST_F(UIRendererTest, FillAmountCutsTheImageFromItsStartEdge) {
    struct Case {
        FillMethod Fill;
        Rect Expected;
    };
    // The image covers canvas y 100..200, which is screen y 880..980. Half of it keeps x 100..200
    // when filled horizontally and y 930..980 when filled vertically. Without a fill method the
    // amount of 0.5 is ignored.
    const Case cases[] = {
        {FillMethod::None, {100, 880, 200, 100}},
        {FillMethod::Horizontal, {100, 880, 100, 100}},
        {FillMethod::Vertical, {100, 930, 200, 50}},  // the lower half
    };
    auto& image = ImageAt("Bar", Root, {100, 100, 200, 100});
    image.FillAmount = 0.5f;
    for (const Case& c : cases) {
        image.Fill = c.Fill;
        ExpectRectNear(Bounds(Vertices()), c.Expected);
    }
    image.Fill = FillMethod::Horizontal;
    image.FillAmount = 0;
    // An amount of zero emits no geometry at all, not a quad of zero width.
    EXPECT_EQ(Draw().TotalVtxCount, 0);
}

TEST_F(UIRendererTest, RadialFillSweepsClockwiseFromTheTop) {
    auto& image = ImageAt("Cooldown", Root, {100, 100, 100, 100});
    image.Fill = FillMethod::Radial360;
    image.FillAmount = 0.25f;
    auto vertices = Vertices();
    // Centre, top middle, upper-right corner, right middle: two triangles.
    ASSERT_EQ(vertices.size(), 4u);
    EXPECT_EQ(Draw().TotalIdxCount, 6);
    // A quarter is 90 degrees, from the top middle to the right middle. The sweep passes the
    // corner at 45 degrees, which needs a vertex of its own or the square's corner would be cut
    // off.
    const glm::vec2 expected[] = {{150, 930}, {150, 880}, {200, 880}, {200, 930}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(vertices[i].pos.x, expected[i].x, 1e-3f) << i;
        EXPECT_NEAR(vertices[i].pos.y, expected[i].y, 1e-3f) << i;
    }
    image.FillAmount = 0.7f;
    // 0.7 is 252 degrees, past the corners at 45, 135 and 225: the centre, the start, three
    // corners and the end make six.
    EXPECT_EQ(Vertices().size(), 6u);  // three corners passed
}

TEST_F(UIRendererTest, SpritesDrawWithTheirTextureAndGroupsFadeTheColour) {
    auto& sprite = Sprites.AddSolid("Card", glm::vec4(1.0f));
    // Only the address matters here: it serves as a texture id that no other command would carry
    // by chance.
    int fakeTexture = 0;
    sprite.TextureId = &fakeTexture;
    auto& image = ImageAt("Icon", Root, {0, 0, 100, 100});
    image.SpriteName = "Card";
    image.Color = {1, 0, 0, 0.5f};
    Root.AddComponent<CanvasGroup>().Alpha = 0.5f;

    ImDrawData& data = Draw();
    ASSERT_EQ(data.CmdListsCount, 1);
    bool found = false;
    // The list may hold more than one command, so it is enough that one of them uses the sprite's
    // texture.
    for (const ImDrawCmd& command : data.CmdLists[0]->CmdBuffer) found |= command.TextureId == &fakeTexture;
    EXPECT_TRUE(found);
    auto vertices = Vertices();
    ASSERT_EQ(vertices.size(), 4u);
    // The image's alpha and the group's alpha multiply: 0.5 * 0.5 = 0.25.
    EXPECT_EQ(vertices[0].col, ImGui::ColorConvertFloat4ToU32(ImVec4(1, 0, 0, 0.25f)));
    EXPECT_EQ(vertices[0].uv.x, 0.0f);
    EXPECT_EQ(vertices[0].uv.y, 1.0f);  // the picture's bottom row at the rectangle's bottom
    // Vertex 2 is the corner diagonally opposite vertex 0, so the two together pin down the whole
    // picture's orientation.
    EXPECT_EQ(vertices[2].uv.x, 1.0f);
    EXPECT_EQ(vertices[2].uv.y, 0.0f);

    ScopedLogCapture log;
    image.SpriteName = "Unknown";
    Draw();
    Draw();
    // Two frames were drawn with the unknown name, but the warning must come only once or it would
    // flood the log.
    EXPECT_EQ(log->Count(LogLevel::Warning, "Sprite 'Unknown' is not registered"), 1);
}

TEST_F(UIRendererTest, TextDrawsItsColourTagsAndWrapsToItsWidth) {
    auto& label = Element("Label", Root, {100, 100, 400, 100}).Owner().AddComponent<Text>();
    label.Value = "a<color=#FF0000>b</color>c";
    label.FontSize = 40;
    auto vertices = Vertices();
    ASSERT_EQ(vertices.size(), 12u);  // three glyphs of four corners
    std::set<ImU32> colours;
    // The set folds the twelve vertices into distinct colours: white for a and c, red for b.
    for (const auto& v : vertices) colours.insert(v.col);
    EXPECT_EQ(colours, (std::set<ImU32>{IM_COL32(255, 255, 255, 255), IM_COL32(255, 0, 0, 255)}));

    label.Value = "word word word word";
    float oneLine = Bounds(Vertices()).Height;
    auto& rect = *label.Owner().GetComponent<RectTransform>();
    rect.SizeDelta.x = 150;
    // More than two and a half times the height means the four words take at least three lines at
    // this width.
    EXPECT_GT(Bounds(Vertices()).Height, oneLine * 2.5f);
    label.Wrap = false;
    // The rectangle is still 150 wide, so the single line comes from Wrap alone.
    EXPECT_NEAR(Bounds(Vertices()).Height, oneLine, 1e-3f);
}

TEST_F(UIRendererTest, ScrollContentIsClippedToTheViewport) {
    Screen::SetSize(3840, 2160);
    auto& viewport = ImageAt("Scroll", Root, {100, 100, 400, 300});
    // The content is 800 tall and spans canvas y -400..400, well below the viewport's lower edge
    // at 100.
    auto& content = Element("Content", viewport.Owner(), {0, -500, 400, 800});
    viewport.Owner().AddComponent<ScrollRect>().Content = &content;
    ImageAt("Row", content.Owner(), {0, 0, 400, 100});

    ImDrawData& data = *Renderer.BuildDrawData(3840, 2160);
    ASSERT_EQ(data.CmdListsCount, 1);
    // ImGui stores a clip rectangle as left, top, right, bottom. The viewport's canvas area x
    // 100..500, y 100..400 doubles to x 200..1000, y 200..800, and the flip turns the upper edge
    // 800 into 2160 - 800.
    const ImVec4 clip = data.CmdLists[0]->CmdBuffer.back().ClipRect;
    EXPECT_EQ(clip.x, 200);
    EXPECT_EQ(clip.y, 2160 - 800);
    EXPECT_EQ(clip.z, 1000);
    EXPECT_EQ(clip.w, 2160 - 200);
}

TEST_F(UIRendererTest, SpotlightLeavesItsHoleUncovered) {
    auto& overlay = RectTransform::Create("Overlay", &Root.GetTransform());
    overlay.Stretch();
    auto& spotlight = overlay.Owner().AddComponent<Spotlight>();
    spotlight.Center = {960, 540};
    spotlight.Radius = 100;
    auto vertices = Vertices();
    ExpectRectNear(Bounds(vertices), {0, 0, 1920, 1080});
    // The bounds show that the overlay reaches the screen's edges, and this loop that no vertex
    // falls inside the hole. The centre is the middle of the screen, so flipping y leaves it at
    // (960, 540).
    for (const auto& v : vertices) {
        float distance = glm::length(glm::vec2(v.pos.x, v.pos.y) - glm::vec2(960, 540));
        EXPECT_GE(distance, 100.0f - 1e-2f);
    }
}

TEST_F(UIRendererTest, TheFontCoversLatinAndCyrillicWhenASystemFontExists) {
    if (UIRenderer::FontFile().empty()) GTEST_SKIP() << "no system font installed";
    ImFont* font = UIRenderer::Font();
    for (ImWchar letter : {ImWchar('A'), ImWchar(0x00E9), ImWchar(0x0416), ImWchar(0x044F), ImWchar(0x2605)}) {
        // The lookup without fallback returns null for a missing letter; the ordinary one would
        // hand back a substitute glyph and hide the gap.
        EXPECT_NE(font->FindGlyphNoFallback(letter), nullptr) << letter;
    }
    EXPECT_EQ(font->FontSize, UIRenderer::FONT_BAKE_SIZE);
}

TEST(UITextStyleTest, ColourTagsSplitTheTextIntoSpans) {
    const glm::vec4 white(1.0f), red(1, 0, 0, 1), green(0, 1, 0, 1);
    struct Case {
        const char* Input;
        bool Rich;
        const char* Plain;
        std::vector<TextSpan> Spans;
    };
    // Spans are half-open ranges into the text left after the tags are removed. A closing tag
    // brings back the enclosing colour, so the nested case returns to red, and an unclosed tag
    // runs to the end. A tag that is not in the hex form stays as literal text:
    // "<color=red>x</color>" is one span of 20 characters. With Rich off even a valid tag is left
    // in.
    const Case cases[] = {
        {"plain", true, "plain", {{0, 5, white}}},
        {"a<color=#FF0000>b</color>c", true, "abc", {{0, 1, white}, {1, 2, red}, {2, 3, white}}},
        {"<color=#ff0000>r<color=#00FF00>g</color>r</color>", true, "rgr", {{0, 1, red}, {1, 2, green}, {2, 3, red}}},
        {"<color=#FF000080>x", true, "x", {{0, 1, {1, 0, 0, 128.0f / 255.0f}}}},
        {"<color=red>x</color>", true, "<color=red>x</color>", {{0, 20, white}}},
        {"a<b>c", true, "a<b>c", {{0, 5, white}}},
        {"a<color=#FF0000>b", false, "a<color=#FF0000>b", {{0, 17, white}}},
        {"", true, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Input);
        StyledText styled = Text::Style(c.Input, white, c.Rich);
        EXPECT_EQ(styled.Plain, c.Plain);
        // This has to stop the test on a mismatch, since the loop below indexes both lists by the
        // same position.
        ASSERT_EQ(styled.Spans.size(), c.Spans.size());
        for (std::size_t i = 0; i < c.Spans.size(); ++i) {
            EXPECT_EQ(styled.Spans[i].Begin, c.Spans[i].Begin);
            EXPECT_EQ(styled.Spans[i].End, c.Spans[i].End);
            EXPECT_EQ(styled.Spans[i].Color, c.Spans[i].Color);
        }
    }
    // A tag's alpha follows the label's own alpha, so a fading label fades its tagged words.
    EXPECT_EQ(Text::Style("<color=#FF0000>x", {1, 1, 1, 0.5f}, true).Spans[0].Color, glm::vec4(1, 0, 0, 0.5f));
}

} // namespace
