#pragma once
#include <algorithm>
#include <vector>

namespace Engine {

class Camera;
class DirectionalLight;
class MeshRenderer;
class ParticleSystem;
class Sky;

// The drawable components that are enabled on active objects right now. Each joins in its
// `OnEnable` and leaves in its `OnDisable` (or its destructor), so the scene pass reads a short
// list instead of walking every object of every scene each frame.
class RenderRegistry {
public:
    template <typename T>
    class List {
    public:
        /// Adds once; the list keeps its storage, so a steady frame allocates nothing.
        void Add(T* item) {
            if (std::find(_items.begin(), _items.end(), item) == _items.end()) _items.push_back(item);
        }
        /// Removes if present, keeping the order of the others.
        void Remove(T* item) {
            auto found = std::find(_items.begin(), _items.end(), item);
            if (found != _items.end()) _items.erase(found);
        }
        /// In the order they were enabled.
        /// @warning Valid until the next enable, disable or destruction: copy before changing
        /// objects while walking it.
        const std::vector<T*>& Items() const { return _items; }

    private:
        std::vector<T*> _items;
    };

    /// One list per kind of drawable component.
    static List<MeshRenderer>& MeshRenderers();
    static List<Camera>& Cameras();
    static List<DirectionalLight>& Lights();
    static List<ParticleSystem>& ParticleSystems();
    static List<Sky>& Skies();
};

} // namespace Engine
