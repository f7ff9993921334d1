#pragma once

namespace Installers {

// Start-up contract of the project-wide services: the start-up sequence initialises each one
// once, one per frame, in binding order.
class ILoadingInitialization {
public:
    virtual ~ILoadingInitialization() = default;
    virtual int Priority() const = 0;
    virtual void Init() = 0;
};

} // namespace Installers
