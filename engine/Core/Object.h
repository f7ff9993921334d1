#pragma once
#include <memory>
#include <string>

namespace Engine {

// Shared flag that outlives its object, so that non-owning handles can tell it is gone.
struct LifeFlag {
    /// False once the object is destroyed.
    bool Alive = true;
};

// Base of scene objects and components: a name and a liveness flag.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    /// Marks the object's liveness flag dead.
    virtual ~Object() { _life->Alive = false; }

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

    /// The object, or null once it is gone.
    T* Get() const { return (_life && _life->Alive) ? _object : nullptr; }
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
    void Reset() { _object = nullptr; _life.reset(); }

private:
    T* _object = nullptr;
    std::shared_ptr<LifeFlag> _life;
};

} // namespace Engine
