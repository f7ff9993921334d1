#include "engine/Render/Texture.h"

#include "engine/Render/Revision.h"

#include <utility>

namespace Engine {

Texture::Texture(Bitmap pixels) : _pixels(std::move(pixels)), _revision(NextRenderRevision()) {}

} // namespace Engine
