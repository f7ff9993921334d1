/*
 * Fans the address of each destroyed resource out to the live listeners. One process-wide lock
 * guards both the list of listeners and their pending vectors, which `Released` fills and `Take`
 * empties.
 */
#include "engine/Render/RenderReleases.h"

#include <algorithm>
#include <mutex>

namespace Engine {

namespace {

struct Listeners {
    std::mutex Lock;
    std::vector<RenderReleases*> All;
};

// Never destroyed: a mesh held by a static may die after every other static.
Listeners& TheListeners() {
    static Listeners* listeners = new Listeners();
    return *listeners;
}

} // namespace

RenderReleases::RenderReleases() {
    Listeners& listeners = TheListeners();
    std::lock_guard lock(listeners.Lock);
    listeners.All.push_back(this);
}

RenderReleases::~RenderReleases() {
    Listeners& listeners = TheListeners();
    // Waits out a `Released` in progress, so none writes into this object's vectors once it has
    // left the list.
    std::lock_guard lock(listeners.Lock);
    listeners.All.erase(std::remove(listeners.All.begin(), listeners.All.end(), this), listeners.All.end());
}

void RenderReleases::Released(RenderResource kind, const void* address) {
    Listeners& listeners = TheListeners();
    std::lock_guard lock(listeners.Lock);
    for (RenderReleases* listener : listeners.All) {
        (kind == RenderResource::Mesh ? listener->_meshes : listener->_textures).push_back(address);
    }
}

void RenderReleases::Take(std::vector<const void*>& meshes, std::vector<const void*>& textures) {
    // Cleared before the swap, or the caller's old addresses would become pending again.
    meshes.clear();
    textures.clear();
    Listeners& listeners = TheListeners();
    std::lock_guard lock(listeners.Lock);
    std::swap(meshes, _meshes);
    std::swap(textures, _textures);
}

} // namespace Engine
