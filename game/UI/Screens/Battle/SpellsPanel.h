#pragma once
#include "GamePlay/Entities/Character/Spell/Config/CharacterSpellConfig.h"
#include "UI/Screens/Battle/SpellButton.h"

#include "engine/Scene/Component.h"
#include "engine/Scene/Object.h"

#include <vector>

namespace UI::Screens::Battle {

// The HUD's spell buttons: button i serves the character's spell i, the i-th equipped spell in
// slot order with the empty slots left out.
class SpellsPanel : public Engine::Component {
public:
    using CharacterSpellConfig = GamePlay::Entities::Character::Spell::Config::CharacterSpellConfig;

    // The buttons, in spell order; a button destroyed with its screen reads as null.
    std::vector<SpellButton*> Spells() const;
    void SetButtons(const std::vector<SpellButton*>& buttons);

    // Keeps the list (no longer than the buttons) and shows one button per entry; the buttons
    // past it stay as the template has them.
    void Initialize(std::vector<CharacterSpellConfig> spellConfigs);
    void ShowActiveSpells();
    // The first button showing that spell, or null.
    SpellButton* GetSpellWithType(SpellButton::CharacterSpellType type) const;

private:
    std::vector<Engine::ObjectRef<SpellButton>> _buttonsInput;
    std::vector<CharacterSpellConfig> _spellConfigs;
};

} // namespace UI::Screens::Battle
