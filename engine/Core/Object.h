#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace Engine {

// Shared flag that outlives its object, so that non-owning handles can tell it is gone.
struct LifeFlag {
    /// False once the object is destroyed.
    /// @warning Read it only: a life ends through `End`, which counts it for `ObjectRef`.
    bool Alive = true;

    /// Marks the object gone, and counts the end in `Ends`.
    void End() {
        Alive = false;
        ++_ends;
    }
    /// How many lives have ended in the process so far: a handle that saw its object alive at
    /// one count knows that it still is while the count stands.
    static std::uint64_t Ends() { return _ends; }

private:
    inline static std::uint64_t _ends = 0;
};

// Base of scene objects and components: a name and a liveness flag.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    /// Marks the object's liveness flag dead.
    virtual ~Object() { _life->End(); }

    /// The object's liveness flag, shared with every handle that watches it.
    const std::shared_ptr<LifeFlag>& Life() const { return _life; }

private:
    std::shared_ptr<LifeFlag> _life = std::make_shared<LifeFlag>();
};

// A non-owning reference to a scene object or component that reads as empty once its object is
// gone (destroyed and freed at the end of a frame, or torn down with its scene).
template <typename T>
class ObjectRef {
public:
    /// Empty.
    ObjectRef() = default;
    /// Empty.
    ObjectRef(std::nullptr_t) {}
    /// Watches `object` (null: empty).
    ObjectRef(T* object) : _object(object), _life(object ? object->Life() : nullptr) {}
    /// Watches `object`.
    ObjectRef(T& object) : ObjectRef(&object) {}

    /// Watches what `other` watches, if it is still there.
    template <typename U>
    ObjectRef(const ObjectRef<U>& other) : _object(other.Get()), _life(other.Get() ? other.Get()->Life() : nullptr) {}

    /// Copies watch the same object.
    ObjectRef(const ObjectRef&) = default;
    /// Copies watch the same object.
    ObjectRef& operator=(const ObjectRef&) = default;
    /// Takes over what `other` watches; `other` is left empty.
    ObjectRef(ObjectRef&& other) noexcept
        : _object(std::exchange(other._object, nullptr)), _life(std::move(other._life)),
          _seenAlive(std::exchange(other._seenAlive, NEVER)) {}
    /// Takes over what `other` watches; `other` is left empty.
    ObjectRef& operator=(ObjectRef&& other) noexcept {
        if (this != &other) {
            _object = std::exchange(other._object, nullptr);
            _life = std::move(other._life);
            _seenAlive = std::exchange(other._seenAlive, NEVER);
        }
        return *this;
    }

    /// The object, or null once it is gone.
    T* Get() const {
        // No life has ended since it was last seen alive: it still is, and its flag (apart in
        // memory, a wait for every handle read in a crowd) need not be read again.
        if (_seenAlive == LifeFlag::Ends()) return _object;
        if (!_life || !_life->Alive) return nullptr;
        _seenAlive = LifeFlag::Ends();
        return _object;
    }
    /// The object.
    /// @warning Null once it is gone: test the reference first.
    T* operator->() const { return Get(); }
    /// The object.
    /// @warning Undefined once it is gone: test the reference first.
    T& operator*() const { return *Get(); }
    /// Whether the object is still there.
    explicit operator bool() const { return Get() != nullptr; }
    /// Whether both reach the same live object (or both are empty).
    bool operator==(const ObjectRef& other) const { return Get() == other.Get(); }
    /// Empties the reference.
    void Reset() {
        _object = nullptr;
        _life.reset();
        _seenAlive = NEVER;
    }

private:
    static constexpr std::uint64_t NEVER = ~std::uint64_t{0};

    T* _object = nullptr;
    std::shared_ptr<LifeFlag> _life;
    // `LifeFlag::Ends()` when the object was last seen alive.
    mutable std::uint64_t _seenAlive = NEVER;
};

} // namespace Engine
