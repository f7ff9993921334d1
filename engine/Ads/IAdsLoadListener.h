#pragma once
#include "engine/Ads/AdsErrors.h"

#include <string_view>

namespace Engine {

/// Hears how the load of a placement ended; called in the frame loop, on the main thread.
class IAdsLoadListener {
public:
    virtual ~IAdsLoadListener() = default;
    /// An advertisement of `placementId` is ready to show.
    virtual void OnAdLoaded(std::string_view placementId) = 0;
    /// The placement could not be loaded; `message` says why.
    virtual void OnAdFailedToLoad(std::string_view placementId, AdsLoadError error, std::string_view message) = 0;
};

} // namespace Engine
