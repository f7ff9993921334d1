#pragma once
#include "UI/Popups/Variables/Tutorial/MessageData.h"
#include "UI/Popups/Variables/Tutorial/PointerData.h"
#include "UI/Popups/Variables/Tutorial/TutorialPopupStepType.h"

#include <vector>

namespace UI::Popups::Variables::Tutorial {

// One row of the tutorial popup's step table.
struct TutorialStepData {
    // Unique within the table.
    TutorialPopupStepType StepType = TutorialPopupStepType::None;
    // Shown one after another.
    std::vector<MessageData> MessagesData;
    // Pointer i belongs to message i; a step without messages shows pointer 0.
    std::vector<Tutorial::PointerData> PointerData;
};

} // namespace UI::Popups::Variables::Tutorial
