#pragma once
#include "engine/Render/Bitmap.h"

#include <cstdint>

namespace Engine {

/// Pixels a material samples across its mesh's texture coordinates, repeating past 0..1. Made
/// once (content draws the pixels at start-up) and shared between materials through
/// `std::shared_ptr<const Texture>`; the GL backend uploads it the first time a draw uses it
/// (with mipmaps, so that a far floor does not shimmer) and frees it when the texture is destroyed.
/// An empty bitmap samples as white.
class Texture {
public:
    /// Takes the pixels under a revision of its own.
    explicit Texture(Bitmap pixels);
    /// Tells the GL backend to free its copy.
    ~Texture();
    /// A copy of the pixels under a new revision, so the renderer never takes it for the original.
    Texture(const Texture& other);
    /// Takes the pixels and a new revision.
    Texture& operator=(const Texture& other);

    /// The pixels, top row first.
    const Bitmap& Pixels() const { return _pixels; }
    /// Unique to this texture: what the GL backend's cache compares, so that a new texture at the
    /// address of a freed one is never mistaken for it.
    std::uint64_t Revision() const { return _revision; }

private:
    Bitmap _pixels;
    std::uint64_t _revision;
};

} // namespace Engine
