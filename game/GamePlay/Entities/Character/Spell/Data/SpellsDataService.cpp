/*
 * Keeps the player's spell records and special slots in step with the catalogue and the storage.
 * Init has to run first: it builds default records, loads slots and records, then fills in what
 * the catalogue has gained. Later saved changes go through ChangeSpellData or ChangeSpell, which
 * edit a copy, save it and only then replace the member. ToggleTutorialSpells and SetLevel write
 * the members directly and leave the storage alone. Slots hold plain pointers to configurations
 * owned elsewhere; an empty slot points to a configuration of type Nothing, so readers need no
 * null check.
 */
#include "GamePlay/Entities/Character/Spell/Data/SpellsDataService.h"

#include "GamePlay/Entities/Character/Spell/Config/CharacterSpellCollection.h"
#include "GamePlay/GameModes/Tutorial/TutorialConfig.h"
#include "Services/Storage/IStorageService.h"
#include "Services/Storage/StorageConstants.h"

#include "engine/Core/Log.h"

#include <fmt/format.h>

#include <algorithm>

namespace GamePlay::Entities::Character::Spell::Data {

using Config::CharacterSpellConfig;
using Services::Storage::StorageConstants;

namespace {

// A value without an enum name prints as "?", so log lines and mending notes can still be built
// for an odd stored type.
std::string Name(CharacterSpellType type) { return std::string(Engine::EnumToName(type).value_or("?")); }

} // namespace

SpellsDataService::SpellsDataService(const Config::CharacterSpellCollection& characterSpellCollection,
                                     Services::Storage::IStorageService& storageService,
                                     const GameModes::Tutorial::TutorialConfig& tutorialConfig)
    : _characterSpellCollection(characterSpellCollection), _storageService(storageService),
      _tutorialConfig(tutorialConfig) {}

void SpellsDataService::Init() {
    for (const CharacterSpellConfig& spell : _characterSpellCollection.BaseSpells()) _baseSpells.push_back(&spell);
    std::vector<SpellData> built;
    AddMissingSpells(built);
    _selectedConfigSpells = LoadSelectedSpells();
    _spellsData = _storageService.LoadDataMended(
        StorageConstants::SPELLS, built,
        [this](std::vector<SpellData>& spells, std::vector<std::string>& mendings) { MendSpells(spells, mendings); });
    // A spell added to the catalogue after the record was saved: it starts as on a first start.
    AddMissingSpells(_spellsData);
}

void SpellsDataService::AddMissingSpells(std::vector<SpellData>& spells) const {
    auto add = [&](const std::vector<CharacterSpellConfig>& catalogue, bool isUnlocked) {
        for (const CharacterSpellConfig& spell : catalogue) {
            // The search covers records added a moment ago, so a type listed twice in the
            // catalogue still gets one record.
            if (FindSpellData(spell.Type(), spells) == nullptr) spells.push_back(SpellData{spell.Type(), isUnlocked, 1});
        }
    };
    add(_characterSpellCollection.BaseSpells(), true);
    add(_characterSpellCollection.Spells(), false);
}

std::vector<const CharacterSpellConfig*> SpellsDataService::LoadSelectedSpells() const {
    const int count = _characterSpellCollection.SpecialSpellsCount();
    const auto stored = _storageService.LoadDataOrKeepAside(
        StorageConstants::SELECTED_SPECIAL_SPELLS, std::vector<CharacterSpellType>(count, CharacterSpellType::Nothing));
    std::vector<const CharacterSpellConfig*> slots;
    // The slot count comes from the catalogue, not from the record: with 3 slots and one stored
    // type, slot 0 takes it and slots 1 and 2 get Nothing; stored types past the third are
    // ignored.
    for (int i = 0; i < count; ++i) {
        // A short list leaves the last slots empty; a type that is no special spell empties its slot.
        const CharacterSpellType type = i < static_cast<int>(stored.size()) ? stored[i] : CharacterSpellType::Nothing;
        slots.push_back(&_characterSpellCollection.GetSpellByType(type, false));
    }
    return slots;
}

void SpellsDataService::MendSpells(std::vector<SpellData>& spells, std::vector<std::string>& mendings) const {
    for (SpellData& spell : spells) {
        const bool isBase = IsBaseSpellType(spell.Type);
        const CharacterSpellConfig& config = _characterSpellCollection.GetSpellByType(spell.Type, isBase);
        // When the collection answers with a configuration of another type, its level count says
        // nothing about this record, so the level stays untouched.
        if (config.Type() != spell.Type || spell.Type == CharacterSpellType::Nothing) continue;
        // With 5 levels a stored 0 becomes 1 and a stored 9 becomes 5. std::clamp needs an upper
        // bound no smaller than the lower one, so a configuration must have at least one level.
        const int level = std::clamp(spell.Level, 1, config.GetLevelCount());
        if (level == spell.Level) continue;
        // The note is written before the level is overwritten because it quotes the old value.
        mendings.push_back(fmt::format("{} level {} {} to {}", Name(spell.Type), spell.Level,
                                       level > spell.Level ? "raised" : "lowered", level));
        spell.Level = level;
    }
}

// The first match wins. The pointer leads into the list passed in and goes stale once that list
// grows or is replaced.
SpellData* SpellsDataService::FindSpellData(CharacterSpellType type, std::vector<SpellData>& spells) const {
    auto found = std::find_if(spells.begin(), spells.end(), [&](const SpellData& spell) { return spell.Type == type; });
    return found == spells.end() ? nullptr : &*found;
}

std::vector<const CharacterSpellConfig*> SpellsDataService::EquippedSpells() const {
    std::vector<const CharacterSpellConfig*> equipped;
    for (const CharacterSpellConfig* spell : _selectedConfigSpells) {
        if (spell->Type() != CharacterSpellType::Nothing) equipped.push_back(spell);
    }
    return equipped;
}

const SpellData& SpellsDataService::GetSpellDataByType(CharacterSpellType type) const {
    for (const SpellData& spell : _spellsData) {
        if (spell.Type == type) return spell;
    }
    Engine::Log::InfoFormat("SpellData with type {0} not found. Returning the first element by default.", Name(type));
    // Static, so the returned reference stays valid after the call even when there are no records.
    static const SpellData NONE;
    return _spellsData.empty() ? NONE : _spellsData.front();
}

template <typename Change>
void SpellsDataService::ChangeSpellData(CharacterSpellType type, Change change) {
    // The change is made on a copy, and FindSpellData points into that copy. If SaveData throws,
    // the last line is not reached and the records in use keep their old values.
    std::vector<SpellData> changed = _spellsData;
    SpellData* spell = FindSpellData(type, changed);
    if (spell == nullptr) return;
    change(*spell);
    _storageService.SaveData(StorageConstants::SPELLS, changed);
    // This replaces the whole list, so a reference obtained earlier from GetSpellDataByType must
    // not be used after a change.
    _spellsData = std::move(changed);
}

void SpellsDataService::UnlockSpell(CharacterSpellType type) {
    ChangeSpellData(type, [](SpellData& spell) { spell.IsUnlocked = true; });
}

void SpellsDataService::ChangeSpellLevel(CharacterSpellType type, int level) {
    // The level is taken as given; the clamp to the spell's own range happens in MendSpells, when
    // the record is loaded.
    ChangeSpellData(type, [level](SpellData& spell) { spell.Level = level; });
}

void SpellsDataService::ChangeSpell(int index, const CharacterSpellConfig* newCharacterSpell) {
    if (index < 0 || index >= static_cast<int>(_selectedConfigSpells.size())) {
        Engine::Log::Error(fmt::format("Spell slot {0} does not exist; {1} slots.", index, _selectedConfigSpells.size()));
        return;
    }
    std::vector<const CharacterSpellConfig*> slots = _selectedConfigSpells;
    slots[index] = newCharacterSpell != nullptr ? newCharacterSpell : &_characterSpellCollection.DefaultSpell();
    std::vector<CharacterSpellType> types;
    // Only the types are stored; LoadSelectedSpells finds the configurations again from them, slot
    // by slot.
    for (const CharacterSpellConfig* spell : slots) types.push_back(spell->Type());
    _storageService.SaveData(StorageConstants::SELECTED_SPECIAL_SPELLS, types);
    _selectedConfigSpells = std::move(slots);
}

void SpellsDataService::ToggleTutorialSpells(bool isActivate) {
    // Without this check a second switch-on would put the first run's slots aside over the
    // player's own, and a switch-off with nothing put aside would leave an empty slot list.
    if (isActivate == _tutorialSpellsActive) return;
    _tutorialSpellsActive = isActivate;
    if (isActivate) {
        _tempSelectedConfigSpells = _selectedConfigSpells;
        // The shorter list sets the limit: 3 configured spells and 2 slots fill both slots and
        // leave the third spell out, while spare slots keep the player's choice.
        const std::size_t count = std::min(_tutorialConfig.Spells.size(), _selectedConfigSpells.size());
        for (std::size_t i = 0; i < count; ++i) {
            const CharacterSpellConfig& spell = *_tutorialConfig.Spells[i];
            _selectedConfigSpells[i] = &spell;
            // Its highest level: the length of its first row.
            SetLevel(spell.Type(), spell.SpellData().empty() ? 1 : static_cast<int>(spell.SpellData().front().Value().size()));
        }
        return;
    }
    // Runs over the whole configured list, so a spell that found no slot is set to level 1 as
    // well.
    for (const CharacterSpellConfig* spell : _tutorialConfig.Spells) SetLevel(spell->Type(), 1);
    _selectedConfigSpells = _tempSelectedConfigSpells;
}

void SpellsDataService::SetLevel(CharacterSpellType type, int level) {
    if (SpellData* record = FindSpellData(type, _spellsData)) record->Level = level;
}

} // namespace GamePlay::Entities::Character::Spell::Data
