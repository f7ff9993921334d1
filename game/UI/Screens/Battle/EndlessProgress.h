#pragma once
#include "Services/Localization/LocalizationTableConstants.h"

#include "engine/Localization/LocalizedText.h"
#include "engine/Core/Object.h"

#include <optional>

namespace UI::Screens::Battle {

// The endless side of the progress panel: the run's score and the difficulty's record.
class EndlessProgress {
public:
    static constexpr const char* TABLE = Services::Localization::LocalizationTableConstants::SMART_STRINGS_TABLE;
    static constexpr const char* SCORE_ENTRY = "Score";
    static constexpr const char* RECORD_ENTRY = "Record";
    static constexpr const char* VALUE_VARIABLE = "value";

    /// "Score" with the run's score; the text is rebuilt only when the number changes.
    void SetScore(int score);
    /// "Record" with the difficulty's best score; rebuilt only when the number changes.
    void SetRecord(int record);

    /// Template pieces.
    Engine::ObjectRef<Engine::LocalizedText> CurrentScoreLocalizeText;
    Engine::ObjectRef<Engine::LocalizedText> RecordScoreLocalizeText;

    /// Points `text` at `entry` with its `value`.
    static void SetValueText(Engine::LocalizedText* text, const char* entry, int value);

private:
    // The score grows in fractions every frame the character runs on: a text rebuilt for the
    // same whole number would cost the frame its allocations.
    static void ShowOnChange(std::optional<int>& shown, Engine::LocalizedText* text, const char* entry, int value);

    std::optional<int> _shownScore;
    std::optional<int> _shownRecord;
};

} // namespace UI::Screens::Battle
