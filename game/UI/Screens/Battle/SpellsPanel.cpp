/*
 * Pairs the equipped spells with the HUD's buttons purely by position and keeps the spell list, so
 * that the same pairing can be shown again later. SetButtons has to come before Initialize, which
 * shows the spells at once.
 */
#include "UI/Screens/Battle/SpellsPanel.h"

#include "engine/Core/Log.h"
#include "engine/Scene/GameObject.h"

namespace UI::Screens::Battle {

std::vector<SpellButton*> SpellsPanel::Spells() const {
    std::vector<SpellButton*> buttons;
    buttons.reserve(_buttonsInput.size());
    // A destroyed button keeps its place as null, so index i still means spell i.
    for (const auto& button : _buttonsInput) buttons.push_back(button.Get());
    return buttons;
}

void SpellsPanel::SetButtons(const std::vector<SpellButton*>& buttons) {
    _buttonsInput.assign(buttons.begin(), buttons.end());
}

void SpellsPanel::Initialize(std::vector<CharacterSpellConfig> spellConfigs) {
    _spellConfigs = std::move(spellConfigs);
    ShowActiveSpells();
}

void SpellsPanel::ShowActiveSpells() {
    if (_spellConfigs.size() > _buttonsInput.size()) {
        // Content keeps as many buttons as there are slots; the extra spells get no button.
        Engine::Log::Error("More equipped spells than spell buttons");
    }
    for (std::size_t i = 0; i < _spellConfigs.size() && i < _buttonsInput.size(); ++i) {
        SpellButton* button = _buttonsInput[i].Get();
        if (!button) continue;
        button->Initialize(_spellConfigs[i]);
        button->Owner().SetActive(true);
        // Comes after Initialize, which records the start colour applied here.
        button->ToggleButton(false);
    }
}

SpellButton* SpellsPanel::GetSpellWithType(SpellButton::CharacterSpellType type) const {
    for (const auto& ref : _buttonsInput) {
        SpellButton* button = ref.Get();
        // A button that never got a spell still has the type Nothing.
        if (button && button->SpellType() == type) return button;
    }
    return nullptr;
}

} // namespace UI::Screens::Battle
