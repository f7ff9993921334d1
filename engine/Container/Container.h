#pragma once
#include "engine/Container/Disposable.h"
#include "engine/Core/Object.h"
#include "engine/Scene/Template.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace Engine {

class GameObject;
class Transform;

/// Thrown when a contract has no binding, or a template lacks the bound component.
struct ResolveError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The dependency-injection container. Each binding is a single instance, listed under the
// contracts it names: its class only (`Bind<T>()`), its interfaces only (`.As<I...>()`), or its
// class and listed interfaces (`.AsSelfAnd<I...>()`). C++ has no reflection, so a binding says
// how it is made: `FromNew` (a function of the container), `FromInstance`, `FromMethod`,
// `FromTemplate`. Instances are made on first resolve unless `NonLazy`. A child container falls
// back to its parent. Teardown disposes, in reverse order of creation, every instance bound
// under `IDisposable`.
class Container {
public:
    /// A container that falls back to `parent` for what it does not bind.
    explicit Container(Container* parent = nullptr) : _parent(parent) {}
    /// Disposes its instances (see `Dispose`).
    ~Container();
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    /// Says how one binding is listed and made.
    template <typename T>
    class Builder;

    /// Adds a binding of `T`, under its class and made with `new` (when it can be) until told
    /// otherwise.
    template <typename T>
    Builder<T> Bind();

    /// The instance bound under `T`, made now if it was not yet.
    /// @warning Throws `ResolveError` when nothing binds `T` here or in a parent.
    template <typename T>
    T& Resolve() {
        if (T* found = TryResolve<T>()) return *found;
        throw ResolveError(std::string("Unable to resolve ") + typeid(T).name());
    }

    /// The instance bound under `T` (made now if it was not yet), or null when nothing binds it.
    /// @warning Walks the bindings (and the parents') on every call: resolve once and keep it.
    /// Throws `ResolveError` when a binding cannot be made (a cycle, a destroyed instance).
    template <typename T>
    T* TryResolve() {
        return static_cast<T*>(ResolveRaw(std::type_index(typeid(T))));
    }

    /// Every implementer, in binding order (the parent's first); makes the ones not yet made.
    template <typename T>
    std::vector<T*> ResolveAll() {
        std::vector<void*> raw;
        ResolveAllRaw(std::type_index(typeid(T)), raw);
        std::vector<T*> result;
        for (void* item : raw) result.push_back(static_cast<T*>(item));
        return result;
    }

    /// Whether `T` is bound here or in a parent.
    template <typename T>
    bool HasBinding() const {
        return HasBindingRaw(std::type_index(typeid(T)));
    }

    /// Creates the eager bindings; call once the bindings are installed.
    void ResolveEager();
    /// Calls `Inject` on every component of the tree, inactive ones included.
    /// @warning Walks the whole tree.
    void Inject(GameObject& root);
    /// Builds a copy of `source` (see `Engine::Instantiate`) and injects it before it wakes up.
    GameObject& Instantiate(const Template& source, Transform* parent = nullptr);
    /// The container this one falls back to, or null.
    Container* Parent() const { return _parent; }
    /// Disposes, in reverse order of creation, every instance bound under `IDisposable`, and
    /// drops every instance (the destructor does the same).
    void Dispose();

private:
    struct Binding {
        std::string Name;
        std::vector<std::pair<std::type_index, void* (*)(void*)>> Contracts;
        std::function<void*(Container&)> Create;
        void* Instance = nullptr;
        std::shared_ptr<void> Owned;
        void* (*AsDisposable)(void*) = nullptr;
        // Set for a scene object bound as an instance: it may be destroyed before the container.
        std::shared_ptr<LifeFlag> Life;
        bool Eager = false;
        bool Creating = false;
    };

    void* ResolveRaw(std::type_index type);
    void ResolveAllRaw(std::type_index type, std::vector<void*>& out);
    bool HasBindingRaw(std::type_index type) const;
    void* Materialize(Binding& binding, std::type_index contract);

    Container* _parent;
    std::vector<std::unique_ptr<Binding>> _bindings;
    std::vector<Binding*> _creationOrder;
};

template <typename T>
class Container::Builder {
public:
    /// Edits `binding` of `container` (made by `Container::Bind`).
    Builder(Container& container, Binding& binding) : _container(container), _binding(binding) {}

    /// Bound under the listed interfaces only.
    template <typename... I>
    Builder& As() {
        _binding.Contracts.clear();
        (AddContract<I>(), ...);
        return *this;
    }

    /// Bound under its class and the listed interfaces.
    template <typename... I>
    Builder& AsSelfAnd() {
        _binding.Contracts.clear();
        AddContract<T>();
        (AddContract<I>(), ...);
        return *this;
    }

    /// Made by `make` on first resolve, and owned by the container.
    Builder& FromNew(std::function<std::unique_ptr<T>(Container&)> make) {
        Binding& binding = _binding;
        binding.Create = [make = std::move(make), &binding](Container& container) -> void* {
            std::shared_ptr<T> made(make(container).release());
            binding.Owned = made;
            return made.get();
        };
        return *this;
    }

    /// An instance that exists already and is not owned.
    /// @warning A scene object bound so throws `ResolveError` when resolved after it is destroyed.
    Builder& FromInstance(T& instance) {
        T* pointer = &instance;
        _binding.Create = [pointer](Container&) -> void* { return pointer; };
        if constexpr (std::is_base_of_v<Object, T>) _binding.Life = instance.Life();
        return *this;
    }

    /// Whatever `method` returns on first resolve; not owned.
    Builder& FromMethod(std::function<T&(Container&)> method) {
        _binding.Create = [method = std::move(method)](Container& container) -> void* { return &method(container); };
        return *this;
    }

    /// Instantiates the template through the container on first resolve, at the scene's top level.
    /// @warning Throws `ResolveError` then if the copy has no `T` component.
    Builder& FromTemplate(Template source) {
        _binding.Create = [source = std::move(source)](Container& container) -> void* {
            GameObject& object = container.Instantiate(source, nullptr);
            return RequireComponent(object);
        };
        return *this;
    }

    /// Made by `ResolveEager` rather than on first resolve.
    Builder& NonLazy() {
        _binding.Eager = true;
        return *this;
    }

private:
    static void* RequireComponent(GameObject& object);

    template <typename I>
    void AddContract() {
        static_assert(std::is_base_of_v<I, T> || std::is_same_v<I, T>, "a binding's contract must be a base of it");
        _binding.Contracts.emplace_back(std::type_index(typeid(I)),
                                        [](void* p) -> void* { return static_cast<I*>(static_cast<T*>(p)); });
        if constexpr (std::is_same_v<I, IDisposable>) {
            _binding.AsDisposable = [](void* p) -> void* { return static_cast<IDisposable*>(static_cast<T*>(p)); };
        }
    }

    Container& _container;
    Binding& _binding;
};

template <typename T>
Container::Builder<T> Container::Bind() {
    auto binding = std::make_unique<Binding>();
    binding->Name = typeid(T).name();
    Binding& added = *binding;
    _bindings.push_back(std::move(binding));
    Builder<T> builder(*this, added);
    builder.template AsSelfAnd<>();
    if constexpr (std::is_default_constructible_v<T>) {
        builder.FromNew([](Container&) { return std::make_unique<T>(); });
    }
    return builder;
}

} // namespace Engine

#include "engine/Scene/GameObject.h"

template <typename T>
void* Engine::Container::Builder<T>::RequireComponent(GameObject& object) {
    if constexpr (std::is_base_of_v<Component, T>) {
        T* component = object.GetComponentInChildren<T>(true);
        if (!component) throw ResolveError("Template " + object.Name + " has no component " + typeid(T).name());
        return component;
    } else {
        throw ResolveError("Only components can be made from a template");
    }
}
