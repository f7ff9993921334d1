#pragma once
#include "engine/Render/IRenderer.h"

#include <map>
#include <string>

namespace Engine {

class SpriteRegistry;
struct Sprite;

/// Keeps a sprite registry's pictures on the renderer: a sprite without a texture gets one, a
/// sprite whose `Version` changed is uploaded again, and `Release` hands every texture back
/// (and clears the sprites' ids) before the renderer goes. Sprites given a texture by someone
/// else are left alone.
class SpriteTextures {
public:
    /// Makes or refreshes the textures of new and changed sprites. Call once a frame, before the
    /// UI builds its draw lists.
    /// @warning Looks up every sprite of the registry each call; a new or changed sprite costs a
    /// copy of its pixels and an upload.
    void Sync(SpriteRegistry& registry, IRenderer& renderer);
    /// Destroys every texture it made and clears those sprites' ids.
    /// @warning Call it before `renderer` goes: the textures are the renderer's.
    void Release(SpriteRegistry& registry, IRenderer& renderer);
    /// Textures it holds now.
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
