#pragma once
#include <cstdint>
#include <string>

namespace UI::Popups {

enum class PopupTypes : std::int32_t {
    Restart = 0,  // never opened
    Result = 1,
    Pause = 2,
    Settings = 3,
    AdsAfterDie = 4,
    Account = 5,
    Confirmation = 6,
    ChestReward = 7,
    Notification = 8,
    Loading = 9,
    Tutorial = 10,
};

std::string PopupTypeName(PopupTypes type);

} // namespace UI::Popups
