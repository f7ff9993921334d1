/*
 * Both constructors and the assignment draw a fresh revision, and the destructor reports the
 * address, so a cache keyed by address can tell a stale entry from a current one.
 */
#include "engine/Render/Texture.h"

#include "engine/Render/RenderReleases.h"
#include "engine/Render/Revision.h"

#include <utility>

namespace Engine {

Texture::Texture(Bitmap pixels) : _pixels(std::move(pixels)), _revision(NextRenderRevision()) {}

Texture::Texture(const Texture& other) : _pixels(other._pixels), _revision(NextRenderRevision()) {}

Texture& Texture::operator=(const Texture& other) {
    _pixels = other._pixels;
    _revision = NextRenderRevision();
    return *this;
}

Texture::~Texture() { RenderReleases::Released(RenderResource::Texture, this); }

} // namespace Engine
