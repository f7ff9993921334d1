/*
 * Numbers the kinds of popup and pairs each number with a name, which PopupTypeName uses to word
 * log messages.
 */
#pragma once
#include "engine/Json/EnumNames.h"

#include <cstdint>
#include <string>

namespace UI::Popups {

// The values are written out, so moving a line changes no number.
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

// A new enumerator needs a row here as well. Without one PopupTypeName falls back to the number,
// so a value of 11 would be logged as "11".
template <>
struct Engine::EnumNames<UI::Popups::PopupTypes> {
    static constexpr EnumEntry<UI::Popups::PopupTypes> ENTRIES[] = {
        {UI::Popups::PopupTypes::Restart, "Restart"},
        {UI::Popups::PopupTypes::Result, "Result"},
        {UI::Popups::PopupTypes::Pause, "Pause"},
        {UI::Popups::PopupTypes::Settings, "Settings"},
        {UI::Popups::PopupTypes::AdsAfterDie, "AdsAfterDie"},
        {UI::Popups::PopupTypes::Account, "Account"},
        {UI::Popups::PopupTypes::Confirmation, "Confirmation"},
        {UI::Popups::PopupTypes::ChestReward, "ChestReward"},
        {UI::Popups::PopupTypes::Notification, "Notification"},
        {UI::Popups::PopupTypes::Loading, "Loading"},
        {UI::Popups::PopupTypes::Tutorial, "Tutorial"},
    };
};
