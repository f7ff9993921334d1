#pragma once
#include "GamePlay/Entities/Character/Spell/Config/CharacterSpellConfig.h"
#include "GamePlay/Entities/Character/Spell/Data/CharacterSpellType.h"
#include "GamePlay/Entities/Character/Spell/Data/SpellData.h"
#include "Installers/ILoadingInitialization.h"

#include <string>
#include <vector>

namespace Services::Storage {
class IStorageService;
}
namespace GamePlay::Entities::Character::Spell::Config {
class CharacterSpellCollection;
}
namespace GamePlay::GameModes::Tutorial {
class TutorialConfig;
}

namespace GamePlay::Entities::Character::Spell::Data {

// The player's spell progress: for every spell of the catalogue whether it is unlocked and its
// level ("Spells"), and the special spell in each slot ("SelectedSpecialSpells"). A change is
// saved before it is taken: one whose save fails throws to whoever made it and leaves the
// progress as the file holds it. During the first run the slots are swapped, in memory only,
// for the first run's spells at their highest levels.
class SpellsDataService : public Installers::ILoadingInitialization {
public:
    SpellsDataService(const Config::CharacterSpellCollection& characterSpellCollection,
                      Services::Storage::IStorageService& storageService,
                      const GameModes::Tutorial::TutorialConfig& tutorialConfig);

    int Priority() const override { return 1; }
    // Loads both records; a "Spells" record lacking a spell of the catalogue gains that spell's
    // first record (a base spell unlocked, a special one locked, level 1) after the stored ones,
    // and nothing is written until the next change.
    void Init() override;

    const Config::CharacterSpellCollection& CharacterSpellCollection() const { return _characterSpellCollection; }
    // The catalogue's base spells, in catalogue order.
    const std::vector<const Config::CharacterSpellConfig*>& BaseSpells() const { return _baseSpells; }
    // One entry per special slot, the catalogue's empty-slot configuration for an empty slot.
    const std::vector<const Config::CharacterSpellConfig*>& SelectedConfigSpells() const { return _selectedConfigSpells; }
    const std::vector<SpellData>& SpellsData() const { return _spellsData; }
    // The equipped spells in slot order without the empty slots: entry i is the spell with id i,
    // driven by spell button i.
    std::vector<const Config::CharacterSpellConfig*> EquippedSpells() const;

    // The first record of the type; none: logs it and gives the first record (an empty list
    // gives a locked record of type Nothing at level 1).
    const SpellData& GetSpellDataByType(CharacterSpellType type) const;
    // Unlocks the first record of the type and saves "Spells"; no record: nothing.
    void UnlockSpell(CharacterSpellType type);
    // Sets the level of the first record of the type and saves "Spells"; no record: nothing.
    void ChangeSpellLevel(CharacterSpellType type, int level);
    // Puts the configuration into slot `index` (none: empties it) and saves
    // "SelectedSpecialSpells" as the slots' types. A slot that does not exist is logged and
    // nothing changes.
    void ChangeSpell(int index, const Config::CharacterSpellConfig* newCharacterSpell);
    // On: the first run's spells take the first slots at their highest levels, the player's
    // slots are put aside. Off: the first run's spells go back to level 1 and the player's slots
    // return. Nothing is saved; switching on twice, or off without on, does nothing.
    void ToggleTutorialSpells(bool isActivate);

    // The reader of "Spells" (see IStorageService::LoadDataMended): a spell of the catalogue is
    // played at a level from 1 to its level count; other records stay as they are.
    void MendSpells(std::vector<SpellData>& spells, std::vector<std::string>& mendings) const;

private:
    // The first record of every catalogue spell that `spells` lacks, appended in catalogue
    // order; on an empty list, the built default.
    void AddMissingSpells(std::vector<SpellData>& spells) const;
    std::vector<const Config::CharacterSpellConfig*> LoadSelectedSpells() const;
    SpellData* FindSpellData(CharacterSpellType type, std::vector<SpellData>& spells) const;
    // In memory only.
    void SetLevel(CharacterSpellType type, int level);
    // Applies `change` to the first record of the type, saving the list first.
    template <typename Change>
    void ChangeSpellData(CharacterSpellType type, Change change);

    const Config::CharacterSpellCollection& _characterSpellCollection;
    Services::Storage::IStorageService& _storageService;
    const GameModes::Tutorial::TutorialConfig& _tutorialConfig;
    std::vector<const Config::CharacterSpellConfig*> _baseSpells;
    std::vector<const Config::CharacterSpellConfig*> _selectedConfigSpells;
    std::vector<const Config::CharacterSpellConfig*> _tempSelectedConfigSpells;
    bool _tutorialSpellsActive = false;
    std::vector<SpellData> _spellsData;
};

} // namespace GamePlay::Entities::Character::Spell::Data
