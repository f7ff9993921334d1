/*
 * Writes the score and the record into localized texts, remembering the last number shown in each
 * so that an unchanged value costs nothing.
 */
#include "UI/Screens/Battle/EndlessProgress.h"

#include "engine/Localization/LocalizedString.h"

namespace UI::Screens::Battle {

void EndlessProgress::SetScore(int score) { ShowOnChange(_shownScore, CurrentScoreLocalizeText.Get(), SCORE_ENTRY, score); }

void EndlessProgress::SetRecord(int record) {
    ShowOnChange(_shownRecord, RecordScoreLocalizeText.Get(), RECORD_ENTRY, record);
}

void EndlessProgress::ShowOnChange(std::optional<int>& shown, Engine::LocalizedText* text, const char* entry, int value) {
    // An empty optional equals no number, so a first score of 0 is still drawn. Without a text
    // nothing is remembered, and the value can be shown later.
    if (!text || shown == value) return;
    shown = value;
    const Engine::LocalizedString& current = text->String();
    if (current.Table != TABLE || current.Entry != entry) {
        SetValueText(text, entry, value);
        return;
    }
    // Already on its entry: only the number changes, with no new string to build.
    text->Variables().SetInt(VALUE_VARIABLE, value);
    // Setting the variable changes only the stored number; this brings it into the visible text.
    text->Refresh();
}

void EndlessProgress::SetValueText(Engine::LocalizedText* text, const char* entry, int value) {
    if (!text) return;
    Engine::LocalizedString string(TABLE, entry);
    string.Variables.SetInt(VALUE_VARIABLE, value);
    text->SetString(std::move(string));
}

} // namespace UI::Screens::Battle
