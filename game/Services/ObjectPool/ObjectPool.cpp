/*
 * Moves instances of one template between a free list and a handed-out list, and makes another
 * when no free one is left. A request takes the front of the free list, and a return goes to its
 * back, so instances take turns. Each instance carries at least one PoolDestroyable that points
 * back to this pool, which is how it can return itself. List entry, hand-out mark and active state
 * describe the same fact and have to change together.
 */
#include "Services/ObjectPool/ObjectPool.h"

#include "Services/ObjectPool/PoolDestroyable.h"

#include "engine/Container/Container.h"
#include "engine/Core/Log.h"
#include "engine/Scene/GameObject.h"
#include "engine/Scene/World.h"

#include <algorithm>

namespace Services::ObjectPool {

namespace {
using InstanceList = std::vector<Engine::ObjectRef<Engine::GameObject>>;

// Matches by address, so two instances of the same template are not confused. The search is linear
// in the number of entries.
InstanceList::iterator FindIn(InstanceList& list, const Engine::GameObject& object) {
    return std::find_if(list.begin(), list.end(), [&](const auto& entry) { return entry.Get() == &object; });
}

// Every PoolDestroyable of the instance, walked in place: a hand-out makes no list.
template <typename Action>
void ForEachDestroyable(const Engine::GameObject& instance, Action action) {
    for (const auto& component : instance.Components()) {
        if (auto* destroyable = dynamic_cast<PoolDestroyable*>(component.get())) action(*destroyable);
    }
}
} // namespace

ObjectPool::ObjectPool(Engine::Template objectTemplate, int count, Engine::Transform* container,
                       Engine::Container* diContainer)
    : _diContainer(diContainer), _template(std::move(objectTemplate)), _container(container) {
    CreatePool(count);
}

void ObjectPool::CreatePool(int count) {
    _includedPool.clear();
    _excludedPool.clear();
    for (int i = 0; i < count; ++i) CreateObject(false);
}

Engine::GameObject& ObjectPool::CreateObject(bool isActiveByDefault) {
    // Held so that a free instance stays asleep until it is first handed out (its set-up runs
    // then, once), and so that every hook already sees its pool.
    Engine::World* world = _container ? &_container->Owner().GetScene().GetWorld() : Engine::World::Current();
    Engine::SceneManager& scenes = world->Scenes();
    scenes.HoldLifecycle();
    Engine::GameObject& instance = _diContainer ? _diContainer->Instantiate(_template, _container)
                                                : Engine::Instantiate(_template, _container);
    instance.SetActive(isActiveByDefault);
    auto destroyables = instance.GetComponents<PoolDestroyable>();
    // A template without the component gets one here, as the instance needs it to find its way
    // back and to count its hand-outs.
    if (destroyables.empty()) destroyables.push_back(&instance.AddComponent<PoolDestroyable>());
    for (PoolDestroyable* destroyable : destroyables) {
        destroyable->Init(*this);
        // Being made on demand counts as a hand-out: such an instance starts at count 1, while a
        // prefilled one stays at 0 until it is first taken.
        if (isActiveByDefault) destroyable->MarkHandedOut();
    }
    (isActiveByDefault ? _includedPool : _excludedPool).emplace_back(&instance);
    // Released only once the pool link, the mark and the list entry are in place, since a hook
    // that runs from here on may already return the instance.
    scenes.ReleaseLifecycle();
    return instance;
}

bool ObjectPool::HasFreeElement(Engine::GameObject*& element) {
    while (!_excludedPool.empty()) {
        Engine::GameObject* candidate = _excludedPool.front().Get();
        // Taken out before the check, so a dead entry is dropped for good. With a free list of
        // dead, A, B, the first pass drops the dead one and the second hands out A, leaving B.
        _excludedPool.erase(_excludedPool.begin());
        // Someone else destroyed it: it is no longer ours to hand out.
        if (!candidate || candidate->IsDestroyRequested()) continue;
        // Marked before activation, so that code woken by it already sees the instance as out,
        // under its new count.
        ForEachDestroyable(*candidate, [](PoolDestroyable& destroyable) { destroyable.MarkHandedOut(); });
        candidate->SetActive(true);
        _includedPool.emplace_back(candidate);
        element = candidate;
        return true;
    }
    return false;
}

Engine::GameObject& ObjectPool::GetFreeElement() {
    Engine::GameObject* element = nullptr;
    if (HasFreeElement(element)) return *element;
    // A pool filled with 2 makes a third instance here when both are out, and keeps it for reuse
    // after its return.
    return CreateObject(true);
}

void ObjectPool::TurnOffObject(Engine::GameObject& object) {
    auto handedOut = FindIn(_includedPool, object);
    if (handedOut == _includedPool.end()) {
        if (FindIn(_excludedPool, object) != _excludedPool.end()) {
            Engine::Log::Warning("'" + object.Name + "' is already back in its pool; the second return is ignored");
        } else {
            Engine::Log::Warning("'" + object.Name + "' was not handed out by this pool; it is left as it is");
        }
        return;
    }
    // Lists first: an OnDisable that returns the object again then meets the guard above.
    _includedPool.erase(handedOut);
    _excludedPool.emplace_back(&object);
    // Marked before deactivation, so a HandOut asked from an OnDisable already reports the
    // instance as no longer held.
    ForEachDestroyable(object, [](PoolDestroyable& destroyable) { destroyable.MarkReturned(); });
    object.SetActive(false);
}

} // namespace Services::ObjectPool
