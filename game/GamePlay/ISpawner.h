#pragma once
#include <vector>

namespace GamePlay {

namespace Entities {
class BaseSpawnData;
}

// Hands out pooled objects of one kind by the request's key and remembers every hand-out.
template <typename T>
class ISpawner {
public:
    virtual ~ISpawner() = default;
    // Every object handed out in this battle scene, in order; a reused instance is listed again.
    virtual const std::vector<T*>& AllObject() const = 0;
    virtual T* Spawn(const Entities::BaseSpawnData& spawnData) = 0;
};

} // namespace GamePlay
