#pragma once

namespace Engine {

// A service that releases what it holds when its container is torn down.
class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

} // namespace Engine
