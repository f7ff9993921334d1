#pragma once
#include "engine/Ads/AdsErrors.h"

#include <string_view>

namespace Engine {

/// Hears how an advertisement client's initialisation ended; called in the frame loop, on the
/// main thread.
class IAdsInitializationListener {
public:
    virtual ~IAdsInitializationListener() = default;
    /// The client is ready to load placements.
    virtual void OnInitializationComplete() = 0;
    /// The client will not serve advertisements; `message` says why.
    virtual void OnInitializationFailed(AdsInitializationError error, std::string_view message) = 0;
};

} // namespace Engine
