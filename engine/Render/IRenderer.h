#pragma once
#include "engine/Render/Bitmap.h"
#include "engine/Render/RenderList.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>

struct ImDrawData;
struct ImFontAtlas;

namespace Engine {

/// A texture made by the renderer. 0 is "no texture". The UI hands it to its draw lists as an
/// `ImTextureID` (`reinterpret_cast<ImTextureID>(id)`), which is how the GL backend reads it back.
using TextureId = std::uintptr_t;
/// The id of no texture.
inline constexpr TextureId NO_TEXTURE = 0;

/// What draws a frame. One frame is:
///   BeginFrame(size, clear colour)   clears the frame
///   DrawScene(list)                  the 3D scene (the scene pass, in the loop's draw phase)
///   DrawUI(draw data)                the UI on top
///   ReadPixels / Screenshot          optional, must come before EndFrame
///   EndFrame()                       shows the frame; its pixels are gone after this
/// The GL backend draws into the window; the null backend draws nothing and records the calls,
/// for tests that run without a window.
/// @warning Keep that order: a read after `EndFrame` reads a frame that is gone.
class IRenderer {
public:
    virtual ~IRenderer() = default;

    /// Starts a frame of `size` pixels (the window's drawable size), cleared to `clearColour`.
    virtual void BeginFrame(glm::ivec2 size, const glm::vec4& clearColour) = 0;
    /// Draws the scene's meshes, sky and particles through the list's camera, over the cleared
    /// frame and under the UI.
    virtual void DrawScene(const RenderList& list) = 0;
    /// Draws Dear ImGui draw data over the frame; null draws nothing.
    virtual void DrawUI(ImDrawData* drawData) = 0;
    /// Shows the finished frame.
    virtual void EndFrame() = 0;

    /// Pixels of the frame being drawn, top row first, `origin` counted from the top left.
    /// The rectangle is clipped to the frame.
    /// @warning Waits for the GPU to finish the frame so far, and allocates the bitmap: for
    /// screenshots and tests, never per frame.
    virtual Bitmap ReadPixels(glm::ivec2 origin, glm::ivec2 size) = 0;
    /// The whole frame being drawn, opaque.
    /// @warning Costs what `ReadPixels` costs, for the whole frame.
    virtual Bitmap Screenshot() = 0;

    /// A texture for a UI sprite or the like, from RGBA pixels top row first; `NO_TEXTURE` when
    /// none could be made (the GL backend makes none from an empty bitmap).
    /// @warning Uploads the pixels.
    virtual TextureId CreateTexture(const Bitmap& pixels) = 0;
    /// Replaces a texture's pixels (its size may change); an unknown texture is left alone.
    /// @warning Uploads the pixels.
    virtual void UpdateTexture(TextureId texture, const Bitmap& pixels) = 0;
    /// Gives a texture back; an unknown or already destroyed one is ignored.
    virtual void DestroyTexture(TextureId texture) = 0;
    /// Builds the atlas if needed, uploads its pixels and sets its texture id, so that draw
    /// lists made from it afterwards carry that texture. Again only when its id is not ours.
    /// @warning The first call for an atlas builds and uploads it; cheap after that.
    virtual void UploadFontAtlas(ImFontAtlas& atlas) = 0;

    /// The size given to the last BeginFrame.
    virtual glm::ivec2 FrameSize() const = 0;
};

} // namespace Engine
