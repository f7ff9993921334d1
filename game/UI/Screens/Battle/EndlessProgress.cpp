#include "UI/Screens/Battle/EndlessProgress.h"

#include "engine/Localization/LocalizedString.h"

namespace UI::Screens::Battle {

void EndlessProgress::SetScore(int score) { SetValueText(CurrentScoreLocalizeText.Get(), SCORE_ENTRY, score); }

void EndlessProgress::SetRecord(int record) { SetValueText(RecordScoreLocalizeText.Get(), RECORD_ENTRY, record); }

void EndlessProgress::SetValueText(Engine::LocalizedText* text, const char* entry, int value) {
    if (!text) return;
    Engine::LocalizedString string(TABLE, entry);
    string.Variables.SetInt(VALUE_VARIABLE, value);
    text->SetString(std::move(string));
}

} // namespace UI::Screens::Battle
