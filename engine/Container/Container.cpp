/*
 * Makes single instances on demand and hands them out by contract type. A lookup scans the
 * bindings in the order they were added, and `Materialize` creates the instance if needed, records
 * it and casts it to the contract. Creation may call back into the container, so dependencies made
 * on the way are recorded before the instance that needed them, and teardown walks that record
 * backwards.
 */
#include "engine/Container/Container.h"

#include "engine/Core/Guard.h"
#include "engine/Scene/GameObject.h"

#include <algorithm>

namespace Engine {

Container::~Container() { Dispose(); }

// Works in two passes, so that each `Dispose` call runs before the container releases any instance
// it owns. The bindings themselves stay.
void Container::Dispose() {
    for (auto it = _creationOrder.rbegin(); it != _creationOrder.rend(); ++it) {
        Binding& binding = **it;
        // The bound object was destroyed before the container, so its pointer must not be used.
        if (binding.Life && !binding.Life->Alive) continue;
        if (binding.AsDisposable && binding.Instance) {
            auto* disposable = static_cast<IDisposable*>(binding.AsDisposable(binding.Instance));
            Contain("Dispose", [&] { disposable->Dispose(); });
        }
    }
    // Dropped in reverse order too, so that a service outlives the ones made from it.
    for (auto it = _creationOrder.rbegin(); it != _creationOrder.rend(); ++it) {
        (*it)->Owned.reset();
        (*it)->Instance = nullptr;
    }
    _creationOrder.clear();
}

void* Container::Materialize(Binding& binding, std::type_index contract) {
    if (binding.Life && !binding.Life->Alive) throw ResolveError("The object bound as " + binding.Name + " is gone");
    if (!binding.Instance) {
        // Still set by an outer call: when A needs B and B needs A, the second request for A ends
        // here instead of recursing forever.
        if (binding.Creating) throw ResolveError("Circular dependency while making " + binding.Name);
        if (!binding.Create) throw ResolveError("Binding " + binding.Name + " says nothing of how it is made");
        binding.Creating = true;
        try {
            binding.Instance = binding.Create(*this);
        } catch (...) {
            // Without this, a retry after a failed creation would be reported as a cycle.
            binding.Creating = false;
            throw;
        }
        binding.Creating = false;
        _creationOrder.push_back(&binding);
    }
    for (auto& [type, cast] : binding.Contracts) {
        // Goes through the contract's own cast because a base class may sit at a different address
        // than the object itself.
        if (type == contract) return cast(binding.Instance);
    }
    return nullptr;
}

void* Container::ResolveRaw(std::type_index type) {
    for (auto& binding : _bindings) {
        for (auto& contract : binding->Contracts) {
            // The first binding that lists the type wins, and one found here hides the parent's.
            if (contract.first == type) return Materialize(*binding, type);
        }
    }
    return _parent ? _parent->ResolveRaw(type) : nullptr;
}

void Container::ResolveAllRaw(std::type_index type, std::vector<void*>& out) {
    if (_parent) _parent->ResolveAllRaw(type, out);
    for (auto& binding : _bindings) {
        for (auto& contract : binding->Contracts) {
            if (contract.first == type) {
                out.push_back(Materialize(*binding, type));
                // One entry per binding, even if it lists the contract twice.
                break;
            }
        }
    }
}

bool Container::HasBindingRaw(std::type_index type) const {
    for (const auto& binding : _bindings) {
        for (const auto& contract : binding->Contracts) {
            if (contract.first == type) return true;
        }
    }
    return _parent && _parent->HasBindingRaw(type);
}

void Container::ResolveEager() {
    for (auto& binding : _bindings) {
        // Skips an instance already made, for example as a dependency of an earlier eager binding.
        if (binding->Eager && !binding->Instance && !binding->Contracts.empty()) {
            Materialize(*binding, binding->Contracts.front().first);
        }
    }
}

void Container::Inject(GameObject& root) {
    for (Component* component : root.GetComponentsInChildren<Component>(true)) component->Inject(*this);
}

GameObject& Container::Instantiate(const Template& source, Transform* parent) {
    return Engine::Instantiate(source, parent, [this](GameObject& root) { Inject(root); });
}

} // namespace Engine
