#pragma once
#include "engine/Core/Event.h"

namespace UI::Popups::Variables {

// The pause popup's way out of the battle, as the coordinator listens to it.
class IPauseExit {
public:
    virtual ~IPauseExit() = default;
    /// Raised by the main-menu button, before the scene switch starts.
    virtual Engine::Event<>& MainMenuChosen() = 0;
};

} // namespace UI::Popups::Variables
