#pragma once
#include "GamePlay/Entities/Character/Spell/Config/CharacterSpellConfig.h"
#include "UI/Screens/Battle/SpellButton.h"

#include "engine/Scene/Component.h"
#include "engine/Core/Object.h"

#include <vector>

namespace UI::Screens::Battle {

// The HUD's spell buttons: button i serves the character's spell i, the i-th equipped spell in
// slot order with the empty slots left out.
class SpellsPanel : public Engine::Component {
public:
    using CharacterSpellConfig = GamePlay::Entities::Character::Spell::Config::CharacterSpellConfig;

    /// The buttons, in spell order; a button destroyed with its screen reads as null.
    std::vector<SpellButton*> Spells() const;
    /// Button i; null past the last one or once destroyed.
    SpellButton* Button(std::size_t index) const { return index < _buttonsInput.size() ? _buttonsInput[index].Get() : nullptr; }
    /// Template piece: the buttons, one per special slot at least.
    void SetButtons(const std::vector<SpellButton*>& buttons);

    /// Keeps the list and shows one button per entry; the buttons past it stay as the template
    /// has them.
    /// @warning The list holds no more spells than there are buttons; the extra ones get none.
    void Initialize(std::vector<CharacterSpellConfig> spellConfigs);
    /// Shows the kept list again: button i gets spell i, is switched on and takes its start colour.
    void ShowActiveSpells();
    /// The first button showing that spell, or null.
    SpellButton* GetSpellWithType(SpellButton::CharacterSpellType type) const;

private:
    std::vector<Engine::ObjectRef<SpellButton>> _buttonsInput;
    std::vector<CharacterSpellConfig> _spellConfigs;
};

} // namespace UI::Screens::Battle
