// Every entry of the shipped string tables, in every language, formatted with the variables its
// callers pass: each place is filled and nothing is logged. An entry no row names is formatted
// with no variables at all, as a plain text is shown.
#include "UI/Popups/Variables/NotificationPopup.h"
#include "UI/Popups/Variables/Result/RewardInfo.h"
#include "UI/Screens/Battle/EndlessProgress.h"
#include "UI/Screens/Battle/LevelProgress.h"
#include "UI/Widgets/Hint.h"

#include "engine/Core/Log.h"
#include "engine/Localization/LocalizationSystem.h"
#include "engine/Localization/SmartText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Engine::LocalizedVariables;

// One caller's use of an entry: the integer variables it sets.
struct Use {
    std::string Table;
    std::string Key;
    std::vector<const char*> Variables;
};

const std::vector<Use>& Uses() {
    using UI::Popups::Variables::NotificationPopup;
    using UI::Popups::Variables::Result::RewardInfo;
    using UI::Screens::Battle::EndlessProgress;
    using UI::Screens::Battle::LevelProgress;
    using UI::Widgets::Hint;
    static const std::vector<Use> uses{
        {"SmartStringsTable", "Level", {LevelProgress::LEVEL_VARIABLE}},
        {"SmartStringsTable", "Score", {EndlessProgress::VALUE_VARIABLE}},
        {"SmartStringsTable", "Record", {EndlessProgress::VALUE_VARIABLE}},
        {"SmartStringsTable", "Score", {RewardInfo::VALUE_VARIABLE}},
        {"SmartStringsTable", "Record", {RewardInfo::VALUE_VARIABLE}},
        {"SmartStringsTable", "MissingMana", {Hint::VALUE_VARIABLE}},
        {"SmartStringsTable", "YouAreMissingCoins", {NotificationPopup::AMOUNT_VARIABLE}},
        {"SmartStringsTable", "YouAreMissingCrystals", {NotificationPopup::AMOUNT_VARIABLE}},
        {"SmartStringsTable", "YouAreMissingStars", {NotificationPopup::AMOUNT_VARIABLE}},
        // No window of the game shows these yet: the variables they are written for.
        {"SmartStringsTable", "XRewards", {"value"}},
        {"SmartStringsTable", "TimeToUpdate", {"value"}},
        {"SmartStringsTable", "CountStarsByDay", {"value", "maxValue"}},
        {"SmartStringsTable", "CardsToOpen", {"count"}},
    };
    return uses;
}

std::vector<LocalizedVariables> VariableSetsOf(const std::string& table, const std::string& key) {
    std::vector<LocalizedVariables> sets;
    for (const Use& use : Uses()) {
        if (use.Table != table || use.Key != key) continue;
        LocalizedVariables variables;
        for (const char* name : use.Variables) variables.SetInt(name, 7);
        sets.push_back(variables);
    }
    if (sets.empty()) sets.emplace_back();
    return sets;
}

TEST(StringTableCallers, EveryShippedEntryFormatsWithTheVariablesItsCallersPassWithoutAWarning) {
    Engine::ScopedLogCapture log;
    Engine::LocalizationSystem strings;
    ASSERT_TRUE(strings.Load(Engine::LocalizationSystem::ContentFolder()));
    ASSERT_EQ(strings.TableNames(), (std::vector<std::string>{"GoogleSheet", "SmartStringsTable"}));
    int formatted = 0;
    for (const Engine::Locale& locale : strings.AvailableLocales()) {
        ASSERT_TRUE(strings.SelectLocale(locale.Code));
        for (const std::string& table : strings.TableNames()) {
            for (const std::string& key : strings.FindTable(table, locale.Code)->Keys()) {
                for (const LocalizedVariables& variables : VariableSetsOf(table, key)) {
                    const std::string text = strings.GetLocalizedString(table, key, variables);
                    EXPECT_TRUE(Engine::SmartText::PlaceNames(text).empty()) << table << "." << locale.Code << ": " << text;
                    ++formatted;
                }
            }
        }
    }
    EXPECT_GT(formatted, 2 * static_cast<int>(Uses().size()));
    for (const Engine::LogEntry& entry : log->Entries) ADD_FAILURE() << entry.Message;
}

// The rows above name entries that exist: a renamed entry leaves no row behind.
TEST(StringTableCallers, EveryUseNamesAShippedEntryAndEveryPlaceOfIt) {
    Engine::ScopedLogCapture log;
    Engine::LocalizationSystem strings;
    ASSERT_TRUE(strings.Load(Engine::LocalizationSystem::ContentFolder()));
    for (const Use& use : Uses()) {
        const std::string* text = strings.FindTable(use.Table, "en")->Find(use.Key);
        ASSERT_NE(text, nullptr) << use.Table << ": " << use.Key;
        EXPECT_EQ(Engine::SmartText::PlaceNames(*text).size(), use.Variables.size()) << use.Key;
    }
}

} // namespace
