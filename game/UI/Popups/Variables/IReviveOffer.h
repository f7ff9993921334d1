#pragma once
#include "engine/Core/Event.h"

namespace UI::Popups::Variables {

// The revive offer after the battle's first death, as the coordinator listens to it.
class IReviveOffer {
public:
    virtual ~IReviveOffer() = default;
    /// Raised when the offer ends without a completed advertisement.
    virtual Engine::Event<>& AdsPopupClosed() = 0;
};

} // namespace UI::Popups::Variables
