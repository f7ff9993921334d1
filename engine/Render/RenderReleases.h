#pragma once
#include <vector>

namespace Engine {

/// Which kind of render resource was destroyed.
enum class RenderResource { Mesh, Texture };

/// The addresses of meshes and textures destroyed since the last `Take`: what a GL cache reads
/// to give their buffers back as soon as their owners let go of them, so that content making and
/// dropping meshes (a room decorated anew on every hand-out) never grows the cache. Each live
/// instance hears of every release; with none alive a release costs one lock. Thread-safe.
class RenderReleases {
public:
    /// Starts listening.
    RenderReleases();
    /// Stops listening.
    ~RenderReleases();
    RenderReleases(const RenderReleases&) = delete;
    RenderReleases& operator=(const RenderReleases&) = delete;

    /// Tells every listener that the resource at `address` is gone (`~Mesh` and `~Texture` call it).
    static void Released(RenderResource kind, const void* address);

    /// Hands over what was released since the last call: `meshes` and `textures` are emptied,
    /// then filled. Keeps the storage of both sides, so a steady frame allocates nothing.
    void Take(std::vector<const void*>& meshes, std::vector<const void*>& textures);

private:
    std::vector<const void*> _meshes;
    std::vector<const void*> _textures;
};

} // namespace Engine
