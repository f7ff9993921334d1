#pragma once
#include "engine/Physics/Collider.h"
#include "engine/Scene/GameObject.h"

#include <vector>

namespace Services {

// Whether an object stands inside some kind of volume (a field, a zone), judged by the colliders
// that overlap its core: a box of its local scale / 2.5 around its position, so that brushing a
// volume with its outer parts does not count.
class ColliderService {
public:
    static constexpr float SCALE_TO_HALF_EXTENTS = 2.5f;

    // True when a collider overlapping the object's core, on any layer and trigger volumes
    // included, belongs to an object that carries a T other than `ignored` (a volume asking
    // whether the object stands in another one).
    template <typename T>
    static bool IsComponentInsideCollider(Engine::GameObject& object, const T* ignored = nullptr) {
        for (Engine::Collider* collider : CollidersAround(object)) {
            const T* found = collider->Owner().GetComponent<T>();
            if (found && found != ignored) return true;
        }
        return false;
    }

    static std::vector<Engine::Collider*> CollidersAround(Engine::GameObject& object);
};

} // namespace Services
