#pragma once
#include "engine/Render/IRenderer.h"

#include <map>
#include <string>

namespace Engine {

class SpriteRegistry;
struct Sprite;

// Keeps a sprite registry's pictures on the renderer: a sprite without a texture gets one, a
// sprite whose `Version` changed is uploaded again, and `Release` hands every texture back
// (and clears the sprites' ids) before the renderer goes. Sprites given a texture by someone
// else are left alone.
class SpriteTextures {
public:
    // Call once a frame, before the UI builds its draw lists.
    void Sync(SpriteRegistry& registry, IRenderer& renderer);
    void Release(SpriteRegistry& registry, IRenderer& renderer);
    std::size_t Count() const { return _uploaded.size(); }

private:
    struct Upload {
        TextureId Texture = NO_TEXTURE;
        int Version = 0;
    };

    static Bitmap PixelsOf(const Sprite& sprite);

    std::map<std::string, Upload, std::less<>> _uploaded;
};

} // namespace Engine
