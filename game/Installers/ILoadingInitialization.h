#pragma once

namespace Installers {

// Start-up contract of the project-wide services: the start-up sequence initialises each one
// once, one per frame, in binding order, then tells each that the start-up is over.
class ILoadingInitialization {
public:
    virtual ~ILoadingInitialization() = default;
    virtual int Priority() const = 0;
    virtual void Init() = 0;
    // Once every service has run Init, and so subscribed to the others: what a service raises
    // about the time the game was closed is heard here.
    virtual void AfterStartUp() {}
};

} // namespace Installers
