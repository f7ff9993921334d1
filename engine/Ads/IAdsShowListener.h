#pragma once
#include "engine/Ads/AdsErrors.h"

#include <string_view>

namespace Engine {

/// Hears what happens to a shown placement; called in the frame loop, on the main thread.
class IAdsShowListener {
public:
    virtual ~IAdsShowListener() = default;
    /// The placement could not be shown; `message` says why.
    virtual void OnShowFailed(std::string_view placementId, AdsShowError error, std::string_view message) = 0;
    /// The advertisement is on the screen.
    virtual void OnShowStarted(std::string_view placementId) = 0;
    /// The player tapped the advertisement itself.
    virtual void OnShowClicked(std::string_view placementId) = 0;
    /// The advertisement left the screen, watched to its end or not.
    virtual void OnShowCompleted(std::string_view placementId, AdsShowCompletionState state) = 0;
};

} // namespace Engine
