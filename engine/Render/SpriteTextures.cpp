/*
 * Mirrors the registry's sprites into renderer textures. `_uploaded` remembers, by sprite name,
 * the texture made and the version it shows; `Sync` compares that with the sprite to skip, update,
 * replace or create, and `Release` undoes it all.
 */
#include "engine/Render/SpriteTextures.h"

#include "engine/Core/Log.h"
#include "engine/UI/SpriteRegistry.h"

#include <cstring>

namespace Engine {

namespace {

ImTextureID ToImGui(TextureId texture) { return reinterpret_cast<ImTextureID>(texture); }

} // namespace

Bitmap SpriteTextures::PixelsOf(const Sprite& sprite) {
    Bitmap pixels(sprite.Width, sprite.Height);
    // The copy below trusts this check: a mismatch yields an empty bitmap, which `Sync` skips.
    if (sprite.Pixels.size() != pixels.ByteCount()) {
        Log::Warning(fmt::format("Sprite \"{}\" has {} bytes of pixels for {}x{}", sprite.Name, sprite.Pixels.size(),
                                 sprite.Width, sprite.Height));
        return Bitmap();
    }
    if (!pixels.Empty()) std::memcpy(pixels.Data(), sprite.Pixels.data(), pixels.ByteCount());
    return pixels;
}

void SpriteTextures::Sync(SpriteRegistry& registry, IRenderer& renderer) {
    for (const auto& entry : registry.All()) {
        // All() lists the sprites; Find hands out the one to write the texture into.
        Sprite& sprite = *registry.Find(entry.first);
        auto known = _uploaded.find(entry.first);
        // A texture counts as ours only while the sprite still carries the id we gave it.
        const bool ours = known != _uploaded.end() && sprite.TextureId == ToImGui(known->second.Texture);
        if (ours && known->second.Version == sprite.Version) continue;
        if (!ours && known != _uploaded.end()) {
            // Our texture was replaced or cleared: it is no longer drawn.
            renderer.DestroyTexture(known->second.Texture);
            _uploaded.erase(known);
        }
        // Someone else's texture stays; a cleared id falls through and gets a new one.
        if (!ours && sprite.TextureId) continue;

        const Bitmap pixels = PixelsOf(sprite);
        if (pixels.Empty()) continue;
        // Updating in place keeps the sprite's id valid.
        if (ours) {
            renderer.UpdateTexture(known->second.Texture, pixels);
            known->second.Version = sprite.Version;
            continue;
        }
        const TextureId texture = renderer.CreateTexture(pixels);
        // Nothing is recorded on failure, so the next `Sync` tries again.
        if (texture == NO_TEXTURE) continue;
        sprite.TextureId = ToImGui(texture);
        _uploaded[entry.first] = Upload{texture, sprite.Version};
    }
}

void SpriteTextures::Release(SpriteRegistry& registry, IRenderer& renderer) {
    for (const auto& [name, upload] : _uploaded) {
        renderer.DestroyTexture(upload.Texture);
        Sprite* sprite = registry.Find(name);
        // The sprite may be gone or carry another texture by now; only our own id is cleared.
        if (sprite && sprite->TextureId == ToImGui(upload.Texture)) sprite->TextureId = nullptr;
    }
    _uploaded.clear();
}

} // namespace Engine
