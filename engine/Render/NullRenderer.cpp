/*
 * Records calls instead of drawing, so that frames can be checked without a graphics device.
 * BeginFrame sets the size that later pixel reads are cut to and restarts a running draw count;
 * DrawScene adds to that count and EndFrame publishes it. Textures exist only as an id and a size.
 */
#include "engine/Render/NullRenderer.h"

#include "engine/Core/Log.h"

#include <glm/common.hpp>
#include <imgui.h>

#include <algorithm>

namespace Engine {

void NullRenderer::BeginFrame(glm::ivec2 size, const glm::vec4& clearColour) {
    _calls.emplace_back("BeginFrame");
    // A negative side becomes 0, which keeps the upper bound of the clamps in ReadPixels from
    // falling below their lower one.
    _frameSize = glm::max(size, glm::ivec2(0));
    _lastClearColour = clearColour;
    _frameDraws = 0;
    ++_framesBegun;
}

void NullRenderer::DrawScene(const RenderList& list) {
    _calls.emplace_back("DrawScene");
    // The copied items still point at the same meshes and materials, so those pointers last only
    // as long as their objects.
    _lastScene = list;
    _frameDraws += list.MeshDraws();
    ++_scenesDrawn;
}

void NullRenderer::DrawUI(ImDrawData* drawData) {
    _calls.emplace_back("DrawUI");
    _lastUICommandLists = drawData ? drawData->CmdListsCount : 0;
    _lastUIVertices = drawData ? drawData->TotalVtxCount : 0;
}

void NullRenderer::EndFrame() {
    _calls.emplace_back("EndFrame");
    _lastFrameDraws = _frameDraws;
    ++_framesEnded;
}

int NullRenderer::LiveMeshes() const { return Mesh::LiveCount(); }

Bitmap NullRenderer::ReadPixels(glm::ivec2 origin, glm::ivec2 size) {
    _calls.emplace_back("ReadPixels");
    // Same clipping as a real read, so that code reading a corner gets the size it would get.
    const glm::ivec2 from = glm::clamp(origin, glm::ivec2(0), _frameSize);
    // In a 100 by 100 frame, origin (90, -10) with size (20, 30) runs from (90, 0) to (100, 20),
    // giving a 10 by 20 bitmap.
    const glm::ivec2 to = glm::clamp(origin + glm::max(size, glm::ivec2(0)), glm::ivec2(0), _frameSize);
    return Bitmap(to.x - from.x, to.y - from.y);
}

Bitmap NullRenderer::Screenshot() {
    _calls.emplace_back("Screenshot");
    Bitmap image(_frameSize.x, _frameSize.y);
    image.MakeOpaque();
    return image;
}

TextureId NullRenderer::CreateTexture(const Bitmap& pixels) {
    _calls.emplace_back("CreateTexture");
    // Ids count up and are not taken back by DestroyTexture, so a stale id does not come to mean a
    // newer texture.
    const TextureId id = _nextTexture++;
    _textures[id] = pixels.Size();
    return id;
}

void NullRenderer::UpdateTexture(TextureId texture, const Bitmap& pixels) {
    _calls.emplace_back("UpdateTexture");
    auto it = _textures.find(texture);
    if (it == _textures.end()) {
        Log::Warning(fmt::format("UpdateTexture: no texture {}", texture));
        return;
    }
    it->second = pixels.Size();
}

void NullRenderer::DestroyTexture(TextureId texture) {
    _calls.emplace_back("DestroyTexture");
    _textures.erase(texture);
}

void NullRenderer::UploadFontAtlas(ImFontAtlas& atlas) {
    _calls.emplace_back("UploadFontAtlas");
    // The id set at the end makes a repeated call return here; once that texture is destroyed, the
    // next call registers the atlas anew.
    if (_textures.contains(reinterpret_cast<TextureId>(atlas.TexID))) return;
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    atlas.GetTexDataAsRGBA32(&pixels, &width, &height);
    const TextureId id = _nextTexture++;
    _textures[id] = {width, height};
    atlas.SetTexID(reinterpret_cast<ImTextureID>(id));
}

} // namespace Engine
