#pragma once

namespace Services::ObjectPool {

// Something that can take itself out of play: back to its pool, or destroyed.
class IDestroyable {
public:
    virtual ~IDestroyable() = default;
    virtual void DestroyObject() = 0;
};

} // namespace Services::ObjectPool
