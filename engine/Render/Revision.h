#pragma once
#include <cstdint>

namespace Engine {

/// A number never handed out before in this process (thread-safe): what meshes and textures
/// take as their revision, so that the GL backend's caches never mistake a new resource at a
/// freed one's address for the old one.
std::uint64_t NextRenderRevision();

} // namespace Engine
