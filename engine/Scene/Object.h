#pragma once
#include <memory>
#include <string>

namespace Engine {

// Shared flag that outlives its object, so that non-owning handles can tell it is gone.
struct LifeFlag {
    bool Alive = true;
};

// Base of scene objects and components: a name and a liveness flag.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { _life->Alive = false; }

    const std::shared_ptr<LifeFlag>& Life() const { return _life; }

private:
    std::shared_ptr<LifeFlag> _life = std::make_shared<LifeFlag>();
};

// A non-owning reference to a scene object or component that reads as empty once its object is
// gone (destroyed and freed at the end of a frame, or torn down with its scene).
template <typename T>
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(std::nullptr_t) {}
    ObjectRef(T* object) : _object(object), _life(object ? object->Life() : nullptr) {}
    ObjectRef(T& object) : ObjectRef(&object) {}

    template <typename U>
    ObjectRef(const ObjectRef<U>& other) : _object(other.Get()), _life(other.Get() ? other.Get()->Life() : nullptr) {}

    T* Get() const { return (_life && _life->Alive) ? _object : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const ObjectRef& other) const { return Get() == other.Get(); }
    void Reset() { _object = nullptr; _life.reset(); }

private:
    T* _object = nullptr;
    std::shared_ptr<LifeFlag> _life;
};

} // namespace Engine
