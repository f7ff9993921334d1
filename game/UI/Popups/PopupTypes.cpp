#include "UI/Popups/PopupTypes.h"

namespace UI::Popups {

std::string PopupTypeName(PopupTypes type) {
    switch (type) {
    case PopupTypes::Restart: return "Restart";
    case PopupTypes::Result: return "Result";
    case PopupTypes::Pause: return "Pause";
    case PopupTypes::Settings: return "Settings";
    case PopupTypes::AdsAfterDie: return "AdsAfterDie";
    case PopupTypes::Account: return "Account";
    case PopupTypes::Confirmation: return "Confirmation";
    case PopupTypes::ChestReward: return "ChestReward";
    case PopupTypes::Notification: return "Notification";
    case PopupTypes::Loading: return "Loading";
    case PopupTypes::Tutorial: return "Tutorial";
    }
    return std::to_string(static_cast<int>(type));
}

} // namespace UI::Popups
