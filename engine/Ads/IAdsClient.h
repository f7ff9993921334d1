#pragma once
#include <string_view>

namespace Engine {

class IAdsInitializationListener;
class IAdsLoadListener;
class IAdsShowListener;

/// An advertisement network as the game calls it: initialise once, load a placement, show what
/// was loaded. Every answer reaches the listener later, in the frame loop on the main thread,
/// never from inside the call that asked and never from another thread.
/// @warning A listener must outlive the answers it waits for: whoever owns the client owns its
/// listeners too, or destroys the client first.
class IAdsClient {
public:
    virtual ~IAdsClient() = default;
    /// Starts the client for the game `gameId`; `testMode` asks for test advertisements only.
    virtual void Initialize(std::string_view gameId, bool testMode, IAdsInitializationListener& listener) = 0;
    /// Whether an initialisation has completed.
    virtual bool IsInitialized() const = 0;
    /// Loads one advertisement of the placement; each load serves one show.
    virtual void Load(std::string_view placementId, IAdsLoadListener& listener) = 0;
    /// Shows the loaded advertisement of the placement over everything.
    virtual void Show(std::string_view placementId, IAdsShowListener& listener) = 0;
};

} // namespace Engine
