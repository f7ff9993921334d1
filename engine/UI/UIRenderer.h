#pragma once
#include "engine/UI/SpriteRegistry.h"

#include <imgui.h>

#include <memory>
#include <string>

namespace Engine {

/// Turns the visible canvases into Dear ImGui draw data: every frame, `BuildDrawData` walks the
/// root canvases bottom to top and emits their images, texts and overlays as draw-list commands
/// in screen pixels (ImGui's top-left origin). It draws nothing itself; the GPU backend renders
/// the returned data. Before drawing, the backend uploads the font atlas (`FontAtlas()`,
/// `GetTexDataAsRGBA32`, then `SetTexID`) and every sprite whose `TextureId` is empty or whose
/// `Version` changed (see `SpriteTextures`). No ImGui context is needed, so the UI and the debug
/// panel's own ImGui context stay apart.
class UIRenderer {
public:
    /// The size fonts are baked at; labels of other sizes scale it.
    static constexpr float FONT_BAKE_SIZE = 48.0f;

    /// Draws sprites from `sprites`, which must outlive it.
    explicit UIRenderer(SpriteRegistry& sprites = SpriteRegistry::Default());
    ~UIRenderer();
    UIRenderer(const UIRenderer&) = delete;
    UIRenderer& operator=(const UIRenderer&) = delete;

    /// Lays out and draws the UI for a screen of that size (which becomes Screen's size).
    /// @warning Walks every visible canvas and applies every layout in it, each call; the data
    /// it returns is its own and good only until the next call.
    ImDrawData* BuildDrawData(int screenWidth, int screenHeight);

    /// The registry it draws sprites from.
    SpriteRegistry& Sprites() { return _sprites; }

    /// One atlas for the process: Latin (with its extensions), Greek and Cyrillic from the
    /// system's DejaVu Sans (or Noto Sans), else ImGui's built-in font (Latin only).
    /// @warning The first call reads the font file and builds the atlas.
    static ImFontAtlas& FontAtlas();
    /// The font of that atlas.
    static ImFont* Font();
    /// The font file in use; empty when the built-in font stands in.
    static const std::string& FontFile();

private:
    struct State;

    SpriteRegistry& _sprites;
    std::unique_ptr<State> _state;
};

} // namespace Engine
