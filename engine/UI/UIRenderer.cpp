/*
 * Turns the UI tree into one ImGui draw list each frame, without an ImGui window. BuildDrawData
 * sets the screen size and shared font data, collects the elements and draws them in order, each
 * under its own clip, through State::Draw, which picks the image, text or spotlight routine. Those
 * routines convert canvas coordinates with y up into pixels with y down through ToScreen. All
 * renderers share one font atlas, whose white pixel also serves for solid shapes, while the draw
 * list, element list and missing-sprite names belong to each renderer.
 */
#include "engine/UI/UIRenderer.h"

#include "engine/Core/Log.h"
#include "engine/Core/Time.h"
#include "engine/UI/Image.h"
#include "engine/UI/InputField.h"
#include "engine/UI/Screen.h"
#include "engine/UI/Spotlight.h"
#include "engine/UI/Text.h"
#include "engine/UI/UITree.h"

#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <vector>

namespace Engine {

namespace {

constexpr float PI = 3.14159265358979f;
// Each segment spans 90 / 16 = 5.625 degrees whatever the radius, so a large hole has longer
// straight edges.
constexpr int SPOTLIGHT_SEGMENTS_PER_QUARTER = 16;

// Latin with its extensions, Greek, Cyrillic, general punctuation, currency signs, and the few
// symbols labels use (arrows, stars, check marks).
const ImWchar GLYPH_RANGES[] = {
    0x0020, 0x024F, 0x0370, 0x03FF, 0x0400, 0x052F, 0x2000, 0x206F, 0x20A0, 0x20BF,
    0x2190, 0x2193, 0x2605, 0x2606, 0x2713, 0x2714, 0,
};

// Tried in order; the first file that exists and loads is used.
const char* FONT_CANDIDATES[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf",
    "/usr/share/fonts/opentype/noto/NotoSans-Regular.ttf",
};

struct FontStore {
    ImFontAtlas Atlas;
    ImFont* Font = nullptr;
    std::string File;

    FontStore() {
        for (const char* candidate : FONT_CANDIDATES) {
            std::error_code error;
            // The overload with an error code does not throw, so an unreadable path is simply
            // skipped.
            if (!std::filesystem::is_regular_file(candidate, error)) continue;
            ImFontConfig config;
            config.OversampleH = 1;
            config.OversampleV = 1;
            Font = Atlas.AddFontFromFileTTF(candidate, UIRenderer::FONT_BAKE_SIZE, &config, GLYPH_RANGES);
            if (Font) {
                File = candidate;
                break;
            }
        }
        if (!Font) {
            Log::Warning("No system font found for the UI; using the built-in font (Latin only)");
            ImFontConfig config;
            config.SizePixels = 13.0f;
            Font = Atlas.AddFontDefault(&config);
        }
        // Rasterises the glyphs and sets the white-pixel and line coordinates that BuildDrawData
        // copies, so it must follow the adding of fonts.
        Atlas.Build();
    }
};

FontStore& Fonts() {
    static FontStore store;
    return store;
}

ImU32 ToColor(glm::vec4 color) {
    color = glm::clamp(color, glm::vec4(0.0f), glm::vec4(1.0f));
    return ImGui::ColorConvertFloat4ToU32(ImVec4(color.x, color.y, color.z, color.w));
}

// A point in normalised image space (0..1, y up) on the edge of the image, `angle` radians
// clockwise from the top, seen from the centre.
glm::vec2 RadialEdgePoint(float angle) {
    glm::vec2 direction(std::sin(angle), std::cos(angle));
    // Stretches the direction until its longer component is 0.5, which lands on the square's edge.
    // Angle 0 gives (0.5, 1); PI / 4 has components of about 0.707, a reach of 0.707, and gives
    // the corner (1, 1).
    float reach = 0.5f / std::max(std::abs(direction.x), std::abs(direction.y));
    return glm::vec2(0.5f) + direction * reach;
}

// Text broken into lines (byte ranges of the plain text).
void BreakLines(const ImFont& font, const std::string& text, float size, float wrapWidth,
                std::vector<std::pair<std::size_t, std::size_t>>& lines) {
    lines.clear();
    const char* begin = text.data();
    const char* end = begin + text.size();
    float scale = size / font.FontSize;
    const char* paragraph = begin;
    // One round for each paragraph, and the inner do-while emits at least one line even for an
    // empty one. "a\n\nb" gives [0,1), [2,2) and [3,4), and an empty text gives [0,0).
    while (true) {
        const char* paragraphEnd = std::find(paragraph, end, '\n');
        const char* line = paragraph;
        do {
            const char* lineEnd = paragraphEnd;
            if (wrapWidth > 0) {
                lineEnd = font.CalcWordWrapPositionA(scale, line, paragraphEnd, wrapWidth);
                // Always move on, even when a single letter is wider than the label.
                if (lineEnd <= line) {
                    unsigned int codePoint = 0;
                    // Steps over a whole UTF-8 character, at least one byte, so that a line never
                    // ends inside one and the loop cannot stall.
                    lineEnd = line + std::max(1, ImTextCharFromUtf8(&codePoint, line, paragraphEnd));
                }
            }
            // Trailing blanks stay out of the range so that alignment measures only what is
            // visible. The next line still starts from lineEnd, past the blanks there, and blanks
            // at the end of a paragraph make no extra line.
            const char* trimmed = lineEnd;
            while (trimmed > line && (trimmed[-1] == ' ' || trimmed[-1] == '\t')) --trimmed;
            lines.emplace_back(line - begin, trimmed - begin);
            line = lineEnd;
            while (line < paragraphEnd && (*line == ' ' || *line == '\t')) ++line;
        } while (line < paragraphEnd);
        if (paragraphEnd == end) break;
        paragraph = paragraphEnd + 1;
    }
}

// The text's lines, broken again only when its styled text, size, width or font changed.
const std::vector<std::pair<std::size_t, std::size_t>>& CachedLines(const Text& text, const ImFont& font,
                                                                    const std::string& plain, float size, float wrapWidth) {
    Text::LineBreaks& cache = text.LineBreakCache();
    // The stamp moves only when Styled() runs, so the caller must fetch the styled text before
    // asking for its lines. A cache that was never filled has Size -1, which no drawn size equals.
    if (cache.StyleStamp != text.StyleStamp() || cache.Size != size || cache.Width != wrapWidth || cache.Font != &font) {
        BreakLines(font, plain, size, wrapWidth, cache.Lines);
        cache.StyleStamp = text.StyleStamp();
        cache.Size = size;
        cache.Width = wrapWidth;
        cache.Font = &font;
    }
    return cache.Lines;
}

} // namespace

struct UIRenderer::State {
    // Declared before List, which keeps a pointer to it and so must be built after it and
    // destroyed before it.
    ImDrawListSharedData Shared;
    ImDrawList List{&Shared};
    // ImDrawData wants an array of list pointers; this member is that array of one.
    ImDrawList* ListPointer = &List;
    ImDrawData Data;
    SpriteRegistry* Sprites = nullptr;
    // Names already warned about, so a missing sprite is logged once and not on every frame.
    std::set<std::string, std::less<>> MissingSprites;
    // Kept from frame to frame, so that a steady frame allocates nothing.
    std::vector<UIElement> Elements;
    float ScreenHeight = 0;

    void Draw(const UIElement& element);
    void DrawImage(const UIElement& element, const Image& image);
    void DrawRadial(const UIElement& element, const Rect& rect, float amount, ImTextureID texture, bool solid, ImU32 color);
    void DrawText(const UIElement& element, const Text& text);
    void DrawSpotlight(const UIElement& element, const Spotlight& spotlight);
    void Triangle(ImVec2 a, ImVec2 b, ImVec2 c, ImU32 color);

    // Canvas y grows upwards and ImGui's downwards: on a screen 1080 high, y = 100 becomes 980.
    ImVec2 ToScreen(const UIElement& element, glm::vec2 local) const {
        glm::vec2 pixels = element.Frame.ToCanvas(local) * element.Scale;
        return {pixels.x, ScreenHeight - pixels.y};
    }

    // The result is left, top, right, bottom. At height 1080, a rectangle at (10, 20) of 100 by 50
    // becomes (10, 1010, 110, 1060).
    ImVec4 ToScreen(const Rect& pixels) const {
        return {pixels.X, ScreenHeight - pixels.Max().y, pixels.Max().x, ScreenHeight - pixels.Y};
    }

    // Valid only while the font atlas texture is bound; the vertex colour then comes out
    // unchanged.
    ImVec2 WhiteUv() const { return Fonts().Atlas.TexUvWhitePixel; }
};

UIRenderer::UIRenderer(SpriteRegistry& sprites) : _sprites(sprites), _state(std::make_unique<State>()) {
    _state->Sprites = &sprites;
    _state->Shared.SetCircleTessellationMaxError(0.30f);
    _state->Shared.CurveTessellationTol = 1.25f;
    // AllowVtxOffset lets the list grow past what 16-bit indices can address, so whoever draws the
    // data must honour each command's VtxOffset.
    _state->Shared.InitialFlags = ImDrawListFlags_AntiAliasedLines | ImDrawListFlags_AntiAliasedLinesUseTex |
                                  ImDrawListFlags_AntiAliasedFill | ImDrawListFlags_AllowVtxOffset;
}

// Defined here, where State is complete, because the unique_ptr needs the full type to delete it.
UIRenderer::~UIRenderer() = default;

ImFontAtlas& UIRenderer::FontAtlas() { return Fonts().Atlas; }

ImFont* UIRenderer::Font() { return Fonts().Font; }

const std::string& UIRenderer::FontFile() { return Fonts().File; }

// The returned data points into this renderer's own buffers: it is overwritten by the next call
// and dies with the renderer.
ImDrawData* UIRenderer::BuildDrawData(int screenWidth, int screenHeight) {
    Screen::SetSize(screenWidth, screenHeight);
    State& state = *_state;
    FontStore& fonts = Fonts();
    state.ScreenHeight = static_cast<float>(Screen::Height());
    state.Shared.Font = fonts.Font;
    state.Shared.FontSize = fonts.Font->FontSize;
    state.Shared.TexUvWhitePixel = fonts.Atlas.TexUvWhitePixel;
    state.Shared.TexUvLines = fonts.Atlas.TexUvLines;
    state.Shared.ClipRectFullscreen = ImVec4(0, 0, static_cast<float>(Screen::Width()), state.ScreenHeight);

    ImDrawList& list = state.List;
    // Comes after the shared fields are filled, since the reset copies the initial flags and the
    // full-screen clip below reads ClipRectFullscreen. It keeps the buffers' capacity for the next
    // frame.
    list._ResetForNewFrame();
    list.PushTextureID(fonts.Atlas.TexID);
    list.PushClipRectFullScreen();
    UITree::Collect(state.Elements);
    for (const UIElement& element : state.Elements) {
        if (element.HasClip) {
            ImVec4 clip = state.ToScreen(element.Clip);
            // The last argument intersects the clip with the current one, so an element cannot
            // draw outside the screen rectangle.
            list.PushClipRect(ImVec2(clip.x, clip.y), ImVec2(clip.z, clip.w), true);
        }
        state.Draw(element);
        if (element.HasClip) list.PopClipRect();
    }
    list.PopClipRect();
    list.PopTextureID();
    list._PopUnusedDrawCmd();

    ImDrawData& data = state.Data;
    data.Clear();
    data.Valid = true;
    // Clear has zeroed the list count, so a frame without vertices hands over no lists at all.
    if (!list.VtxBuffer.empty()) {
        data.CmdLists = &state.ListPointer;
        data.CmdListsCount = 1;
    }
    data.TotalVtxCount = list.VtxBuffer.Size;
    data.TotalIdxCount = list.IdxBuffer.Size;
    data.DisplayPos = ImVec2(0, 0);
    data.DisplaySize = ImVec2(static_cast<float>(Screen::Width()), state.ScreenHeight);
    data.FramebufferScale = ImVec2(1, 1);
    return &data;
}

void UIRenderer::State::Draw(const UIElement& element) {
    // The first matching type wins, and a target of any other type draws nothing.
    if (auto* image = dynamic_cast<const Image*>(element.Target)) DrawImage(element, *image);
    else if (auto* text = dynamic_cast<const Text*>(element.Target)) DrawText(element, *text);
    else if (auto* spotlight = dynamic_cast<const Spotlight*>(element.Target)) DrawSpotlight(element, *spotlight);
}

void UIRenderer::State::DrawImage(const UIElement& element, const Image& image) {
    glm::vec4 color = image.DrawColor();
    color.w *= element.Alpha;
    if (color.w <= 0) return;
    ImTextureID texture = Fonts().Atlas.TexID;
    bool solid = true;
    // Stays 0 unless a sprite is found, so PreserveAspect changes nothing for a Texture or a plain
    // rectangle.
    float aspect = 0;
    if (image.Texture) {
        texture = image.Texture;
        solid = false;
    } else if (!image.SpriteName.empty()) {
        if (Sprite* sprite = Sprites->Find(image.SpriteName)) {
            texture = sprite->TextureId;
            solid = false;
            if (sprite->Height > 0) aspect = static_cast<float>(sprite->Width) / static_cast<float>(sprite->Height);
        } else if (MissingSprites.insert(image.SpriteName).second) {
            Log::Warning("Sprite '" + image.SpriteName + "' is not registered; drawing a plain rectangle");
        }
    }

    Rect rect = element.Frame.Local;
    // A square picture (aspect 1) in a 200 by 100 rectangle: 2 > 1, so the height limits it to 100
    // by 100, with 50 left free on each side.
    if (image.PreserveAspect && aspect > 0 && rect.Height > 0) {
        // The largest rectangle of the picture's shape that fits, centred.
        glm::vec2 size = rect.Width / rect.Height > aspect ? glm::vec2(rect.Height * aspect, rect.Height)
                                                          : glm::vec2(rect.Width, rect.Width / aspect);
        glm::vec2 min = rect.Center() - size * 0.5f;
        rect = {min.x, min.y, size.x, size.y};
    }

    float amount = image.Fill == FillMethod::None ? 1.0f : std::clamp(image.FillAmount, 0.0f, 1.0f);
    if (amount <= 0) return;
    ImU32 packed = ToColor(color);
    // A full circle is the whole rectangle, so it takes the plain quad below.
    if (image.Fill == FillMethod::Radial360 && amount < 1.0f) {
        DrawRadial(element, rect, amount, texture, solid, packed);
        return;
    }
    // Normalised corners (y up) of the shown part: from the left or from the bottom.
    glm::vec2 shownMax(image.Fill == FillMethod::Horizontal ? amount : 1.0f, image.Fill == FillMethod::Vertical ? amount : 1.0f);
    glm::vec2 corners[4] = {{0, 0}, {shownMax.x, 0}, shownMax, {0, shownMax.y}};
    ImVec2 points[4], uvs[4];
    for (int i = 0; i < 4; ++i) {
        points[i] = ToScreen(element, rect.Min() + corners[i] * rect.Size());
        // Texture v runs down from the top row, hence the flip. Points and coordinates use the
        // same corners, so a partial fill crops the picture instead of squeezing it: a horizontal
        // amount of 0.25 shows its left quarter.
        uvs[i] = solid ? WhiteUv() : ImVec2(corners[i].x, 1.0f - corners[i].y);
    }
    List.AddImageQuad(texture, points[0], points[1], points[2], points[3], uvs[0], uvs[1], uvs[2], uvs[3], packed);
}

void UIRenderer::State::DrawRadial(const UIElement& element, const Rect& rect, float amount, ImTextureID texture,
                                   bool solid, ImU32 color) {
    // Between two corners the edge is straight, so the fan needs only the corners it passes.
    float sweep = amount * 2.0f * PI;
    // With amount 0.5 the sweep is PI and passes the corners at 45 and 135 degrees, so the edge is
    // top, top right, bottom right, bottom.
    std::vector<glm::vec2> edge{RadialEdgePoint(0.0f)};
    for (int corner = 0; corner < 4; ++corner) {
        float angle = PI / 4.0f + static_cast<float>(corner) * PI / 2.0f;
        if (angle < sweep) edge.push_back(RadialEdgePoint(angle));
    }
    edge.push_back(RadialEdgePoint(sweep));

    auto vertex = [&](glm::vec2 normalised) {
        ImVec2 uv = solid ? WhiteUv() : ImVec2(normalised.x, 1.0f - normalised.y);
        List.PrimWriteVtx(ToScreen(element, rect.Min() + normalised * rect.Size()), uv, color);
    };
    int triangles = static_cast<int>(edge.size()) - 1;
    List.PushTextureID(texture);
    // Must match exactly what is written below: four edge points make 3 triangles, so 9 indices
    // and 5 vertices with the centre. The texture is pushed first so that these indices belong to
    // its command.
    List.PrimReserve(triangles * 3, static_cast<int>(edge.size()) + 1);
    // Read after PrimReserve, which may start a new vertex offset and set the current index back
    // to 0.
    auto base = static_cast<ImDrawIdx>(List._VtxCurrentIdx);
    // The centre is vertex base, so edge point i is base + i + 1.
    vertex(glm::vec2(0.5f));
    for (const glm::vec2& point : edge) vertex(point);
    for (int i = 0; i < triangles; ++i) {
        List.PrimWriteIdx(base);
        List.PrimWriteIdx(static_cast<ImDrawIdx>(base + i + 1));
        List.PrimWriteIdx(static_cast<ImDrawIdx>(base + i + 2));
    }
    List.PopTextureID();
}

void UIRenderer::State::DrawText(const UIElement& element, const Text& text) {
    // Leaves out the label's Color, which the spans already contain.
    glm::vec4 multiplier = text.Tint() * glm::vec4(1.0f, 1.0f, 1.0f, element.Alpha);
    ImFont& font = *Fonts().Font;
    float size = text.FontSize * element.Scale * element.Frame.UniformScale();
    // Stops before styling or breaking lines, so a hidden or tiny label costs neither.
    if (size < 1.0f || multiplier.w <= 0) return;

    const StyledText& styled = text.Styled();
    // Text is laid out upright in these bounds, unlike images, whose corners go through the frame
    // one by one.
    Rect pixels = element.Frame.CanvasBounds();
    pixels = {pixels.X * element.Scale, pixels.Y * element.Scale, pixels.Width * element.Scale, pixels.Height * element.Scale};
    ImVec4 box = ToScreen(pixels);
    const auto& lines = CachedLines(text, font, styled.Plain, size, text.Wrap ? pixels.Width : 0.0f);
    glm::vec2 align = AlignmentFactors(text.Align);
    // A height of 100 with two lines of 20 and a factor of 0.5 leaves 30 above the block. When the
    // lines are taller than the rectangle, the difference is negative and they run over its edges.
    float top = box.y + (pixels.Height - size * static_cast<float>(lines.size())) * align.y;

    const char* plain = styled.Plain.c_str();
    ImVec2 caret(box.x + pixels.Width * align.x, top);
    for (std::size_t index = 0; index < lines.size(); ++index) {
        auto [begin, end] = lines[index];
        float width = font.CalcTextSizeA(size, FLT_MAX, 0.0f, plain + begin, plain + end).x;
        // Whole pixels keep the glyphs from blurring between texels.
        ImVec2 position(std::floor(box.x + (pixels.Width - width) * align.x), std::floor(top + size * static_cast<float>(index)));
        // A span can cross several lines, so each line draws its overlap with it: span [3,12) on
        // line [5,9) draws [5,9).
        for (const TextSpan& span : styled.Spans) {
            std::size_t from = std::max(span.Begin, begin), to = std::min(span.End, end);
            if (from >= to) continue;
            // Spans come in text order, so each one continues where the previous ended.
            float offset = font.CalcTextSizeA(size, FLT_MAX, 0.0f, plain + begin, plain + from).x;
            List.AddText(&font, size, ImVec2(position.x + offset, position.y), ToColor(span.Color * multiplier), plain + from,
                         plain + to);
        }
        // Overwritten by each line, which leaves the caret after the last one.
        caret = ImVec2(position.x + width, position.y);
    }

    InputField* field = InputField::Focused();
    // On for the first half of every second: 0.3 shows it, 1.7 does not.
    bool caretOn = std::fmod(Time::UnscaledTimeSinceStart(), 1.0) < 0.5;
    if (field && field->TextComponent.Get() == &text && caretOn) {
        if (lines.empty()) caret = ImVec2(box.x + pixels.Width * align.x, box.y + (pixels.Height - size) * align.y);
        // The bar is 6% of the text size but at least 2 pixels wide: size 50 gives 3. It takes the
        // label's colour, not that of a tag.
        List.AddRectFilled(caret, ImVec2(caret.x + std::max(2.0f, size * 0.06f), caret.y + size), ToColor(text.Color * multiplier));
    }
}

// Writes raw vertices without ImGui's antialiasing fringe, so triangles that share an edge meet
// without a seam. It pushes no texture and relies on the font atlas being the current one.
void UIRenderer::State::Triangle(ImVec2 a, ImVec2 b, ImVec2 c, ImU32 color) {
    List.PrimReserve(3, 3);
    auto base = static_cast<ImDrawIdx>(List._VtxCurrentIdx);
    for (ImVec2 point : {a, b, c}) List.PrimWriteVtx(point, WhiteUv(), color);
    for (int i = 0; i < 3; ++i) List.PrimWriteIdx(static_cast<ImDrawIdx>(base + i));
}

void UIRenderer::State::DrawSpotlight(const UIElement& element, const Spotlight& spotlight) {
    glm::vec4 color = spotlight.DrawColor();
    color.w *= element.Alpha;
    if (color.w <= 0) return;
    ImU32 packed = ToColor(color);
    Rect bounds = element.Frame.CanvasBounds();
    ImVec4 box = ToScreen(Rect{bounds.X * element.Scale, bounds.Y * element.Scale, bounds.Width * element.Scale,
                               bounds.Height * element.Scale});
    // Center is scaled directly, without the element's frame, so it is a canvas position and not
    // one local to the overlay.
    glm::vec2 centre = spotlight.Center * element.Scale;
    ImVec2 c(centre.x, ScreenHeight - centre.y);
    // A negative radius counts as 0, which leaves no hole: the bands then cover the whole
    // rectangle.
    float r = std::max(0.0f, spotlight.Radius * element.Scale);

    // Everything outside the hole's square as four bands, then the square's corners down to
    // the circle; clipping to the overlay's rectangle trims what sticks out.
    List.PushClipRect(ImVec2(box.x, box.y), ImVec2(box.z, box.w), true);
    ImVec4 square(c.x - r, c.y - r, c.x + r, c.y + r);
    auto band = [&](float x0, float y0, float x1, float y1) {
        // Skips empty or inverted bands, which arise when the hole reaches past the overlay's
        // edge.
        if (x1 > x0 && y1 > y0) List.AddRectFilled(ImVec2(x0, y0), ImVec2(x1, y1), packed);
    };
    // The top and bottom bands take the full width and the side bands only the square's height, so
    // none overlap and a translucent colour is not laid on twice. In an 800 by 600 box with the
    // hole at (400, 300) and radius 100, they cover y 0 to 200, y 400 to 600, x 0 to 300 and x 500
    // to 800.
    band(box.x, box.y, box.z, std::min(box.w, square.y));
    band(box.x, std::max(box.y, square.w), box.z, box.w);
    band(box.x, std::max(box.y, square.y), std::min(box.z, square.x), std::min(box.w, square.w));
    band(std::max(box.x, square.z), std::max(box.y, square.y), box.z, std::min(box.w, square.w));
    if (r > 0) {
        for (int quarter = 0; quarter < 4; ++quarter) {
            float start = static_cast<float>(quarter) * PI / 2.0f;
            // Screen y grows downwards, so angles from 0 to PI / 2 lie at the bottom right and
            // quarter 0 fans out from the corner (+r, +r). The next quarters go on clockwise.
            ImVec2 corner(c.x + (quarter == 0 || quarter == 3 ? r : -r), c.y + (quarter < 2 ? r : -r));
            for (int i = 0; i < SPOTLIGHT_SEGMENTS_PER_QUARTER; ++i) {
                float a0 = start + (PI / 2.0f) * static_cast<float>(i) / SPOTLIGHT_SEGMENTS_PER_QUARTER;
                float a1 = start + (PI / 2.0f) * static_cast<float>(i + 1) / SPOTLIGHT_SEGMENTS_PER_QUARTER;
                Triangle(corner, ImVec2(c.x + r * std::cos(a0), c.y + r * std::sin(a0)),
                         ImVec2(c.x + r * std::cos(a1), c.y + r * std::sin(a1)), packed);
            }
        }
    }
    List.PopClipRect();
}

} // namespace Engine
