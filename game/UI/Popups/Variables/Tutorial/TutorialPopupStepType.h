/*
 * Gives every tutorial step a fixed number and a text name. The enum is the key by which the popup
 * finds a step's row, and the name table supplies the text the popup puts in its warning and its
 * duplicate-step error. A new step needs an entry in both.
 */
#pragma once
#include "engine/Json/EnumNames.h"

#include <cstdint>

namespace UI::Popups::Variables::Tutorial {

// A step of the tutorial popup; gameplay and menu code name the step, the popup's step table
// says what it shows.
enum class TutorialPopupStepType : std::int32_t {
    // Each number is written out, so adding or reordering lines does not shift the values of the
    // existing steps.
    None = 0,
    Joystick = 1,
    DeactivateSpell = 2,
    TeleportSpell = 3,
    StartInvulnerabilitySpell = 4,
    InvulnerabilitySpellStarted = 5,
    FirstSafeZone = 6,
    Configuration = 7,
    ClickOnBaseSpell = 8,
    ClickUpgrade = 9,
    BackConfiguration = 10,
    ClickOnPlay = 11,
    ClickOnLevel = 12,
    ClickOnSpecialSpell = 13,
    BuySpecialSpell = 14,
    EquipSpecialSpell = 15,
    EmptySpellCell = 16,
    TutorialCompleted = 17,
    FirstDeath = 18,
    QuicklyMove = 19,
};

} // namespace UI::Popups::Variables::Tutorial

// The specialization stands outside the UI namespaces because it belongs to a template of Engine.
// It has to be visible before code looks up a name for this enum.
template <>
struct Engine::EnumNames<UI::Popups::Variables::Tutorial::TutorialPopupStepType> {
    using Step = UI::Popups::Variables::Tutorial::TutorialPopupStepType;
    // Each string repeats its enumerator's spelling, and the compiler does not check that the list
    // is complete. When a lookup finds no name, the popup's messages print a question mark
    // instead.
    static constexpr EnumEntry<Step> ENTRIES[] = {
        {Step::None, "None"},
        {Step::Joystick, "Joystick"},
        {Step::DeactivateSpell, "DeactivateSpell"},
        {Step::TeleportSpell, "TeleportSpell"},
        {Step::StartInvulnerabilitySpell, "StartInvulnerabilitySpell"},
        {Step::InvulnerabilitySpellStarted, "InvulnerabilitySpellStarted"},
        {Step::FirstSafeZone, "FirstSafeZone"},
        {Step::Configuration, "Configuration"},
        {Step::ClickOnBaseSpell, "ClickOnBaseSpell"},
        {Step::ClickUpgrade, "ClickUpgrade"},
        {Step::BackConfiguration, "BackConfiguration"},
        {Step::ClickOnPlay, "ClickOnPlay"},
        {Step::ClickOnLevel, "ClickOnLevel"},
        {Step::ClickOnSpecialSpell, "ClickOnSpecialSpell"},
        {Step::BuySpecialSpell, "BuySpecialSpell"},
        {Step::EquipSpecialSpell, "EquipSpecialSpell"},
        {Step::EmptySpellCell, "EmptySpellCell"},
        {Step::TutorialCompleted, "TutorialCompleted"},
        {Step::FirstDeath, "FirstDeath"},
        {Step::QuicklyMove, "QuicklyMove"},
    };
};
