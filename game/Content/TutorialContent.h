#pragma once
#include "Content/UIContent.h"
#include "UI/Popups/Variables/Tutorial/TutorialStepData.h"

#include "engine/Json/Json.h"
#include "engine/Scene/Template.h"

#include <filesystem>
#include <vector>

namespace Content {

// The Tutorial popup: its elements in the look of the other windows, and its step table, read from
// content/ui/tutorial-popup.json.
class TutorialContent {
public:
    static constexpr const char* STEPS_FILE = "ui/tutorial-popup.json";

    // Objects code and tests reach by path below the popup.
    static constexpr const char* POINT_OBJECT = "PointObject";
    static constexpr const char* HAND = "Hand";
    static constexpr const char* ARROW = "Arrow";
    static constexpr const char* ADVISOR = "Advisor";
    static constexpr const char* ADVISOR_TEXT = "Advisor/Text";
    static constexpr const char* HINT = "Hint";
    static constexpr const char* HINT_TEXT = "Hint/Text";
    static constexpr const char* TARGET_PANEL = "TargetPanel";

    // The names the step table's pointers give the battle's controls: the joystick and the spell
    // buttons of the first run's spells.
    static constexpr const char* JOYSTICK_TARGET = "Joystick";
    static constexpr const char* TELEPORTATION_TARGET = "TeleportationSpell";
    static constexpr const char* INVULNERABILITY_TARGET = "InvulnerabilitySpell";
    static constexpr const char* DEACTIVATION_TARGET = "DeactivationSpell";

    // {"Steps": [{"StepType": name, "MessagesData": [{"IsHint", "IsActivateTargetPanel",
    // "Message"}], "PointerData": [{"IsArrow", "PointerPosition": target name}]}]}; flags left out
    // keep their defaults.
    // @warning Throws Engine::JsonError naming the row: an unknown or repeated step type, a
    // pointer without its target.
    static std::vector<UI::Popups::Variables::Tutorial::TutorialStepData> ParseSteps(const Engine::Json& json);
    // The step table of the content file (the content folder's, without one).
    // @warning Throws ContentError naming the file and the key when it cannot be read or does not fit.
    static std::vector<UI::Popups::Variables::Tutorial::TutorialStepData> LoadSteps(const std::filesystem::path& file);
    static std::vector<UI::Popups::Variables::Tutorial::TutorialStepData> LoadSteps();

    // "TutorialPopup": the spotlight overlay, the hand and the arrow, the advisor's bubble, the hint
    // bubble and the full-screen target panel, every one off until a step shows it, with `steps`.
    static Engine::Template TutorialPopupTemplate(const UIContent::UIStyle& style,
                                                  std::vector<UI::Popups::Variables::Tutorial::TutorialStepData> steps);
    // The same with the content file's steps.
    static Engine::Template TutorialPopupTemplate(const UIContent::UIStyle& style);
};

} // namespace Content
