#pragma once
#include <algorithm>
#include <vector>

namespace Engine {

class Camera;
class DirectionalLight;
class MeshRenderer;
class ParticleSystem;
class Sky;

/// The drawable components that are enabled on active objects right now. Each joins in its
/// `OnEnable` and leaves in its `OnDisable` (or its destructor), so the scene pass reads a short
/// list instead of walking every object of every scene each frame.
class RenderRegistry {
public:
    /// The enabled components of one kind.
    template <typename T>
    class List {
    public:
        /// Adds once; the list keeps its storage, so a steady frame allocates nothing.
        /// @warning Looks through the list first: a cost in the count of its items.
        void Add(T* item) {
            if (std::find(_items.begin(), _items.end(), item) == _items.end()) _items.push_back(item);
        }
        /// Removes if present, keeping the order of the others.
        /// @warning Looks through the list and moves the items after it down.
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

    /// The enabled mesh renderers.
    static List<MeshRenderer>& MeshRenderers();
    /// The enabled cameras.
    static List<Camera>& Cameras();
    /// The enabled directional lights.
    static List<DirectionalLight>& Lights();
    /// The enabled particle systems.
    static List<ParticleSystem>& ParticleSystems();
    /// The enabled skies.
    static List<Sky>& Skies();
};

} // namespace Engine
