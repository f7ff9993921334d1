#pragma once
#include "GamePlay/Entities/Character/Spell/Config/CharacterSpellConfig.h"
#include "GamePlay/Entities/Character/Spell/Config/SpellTemplate.h"

#include "engine/Json/Json.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace GamePlay::Entities::Character::Spell::Config {

// The spell catalogue: the special slots and the level count that opens each, the empty-slot
// configuration, the base spells and the special spells. Other holders (the equipped slots, the
// first run's spells) point into it, so the bound instance is never copied.
class CharacterSpellCollection {
public:
    static constexpr const char* CONTENT_FILE = "config/spells.json";

    CharacterSpellCollection() = default;
    CharacterSpellCollection(int specialSpellsCount, std::vector<int> specialSpellsUnlockedLevel,
                             CharacterSpellConfig defaultSpell, std::vector<CharacterSpellConfig> baseSpells,
                             std::vector<CharacterSpellConfig> spells);
    CharacterSpellCollection(const CharacterSpellCollection&) = delete;
    CharacterSpellCollection& operator=(const CharacterSpellCollection&) = delete;
    CharacterSpellCollection(CharacterSpellCollection&&) = default;
    CharacterSpellCollection& operator=(CharacterSpellCollection&&) = default;

    int SpecialSpellsCount() const { return _specialSpellsCount; }
    // Entry i: slot i opens once more levels than this are open.
    const std::vector<int>& SpecialSpellsUnlockedLevel() const { return _specialSpellsUnlockedLevel; }
    // What an empty slot holds; its type is Nothing.
    const CharacterSpellConfig& DefaultSpell() const { return *_defaultSpell; }
    const std::vector<CharacterSpellConfig>& BaseSpells() const { return _baseSpells; }
    const std::vector<CharacterSpellConfig>& Spells() const { return _spells; }

    // The first configuration of that type among the base spells (isBase) or the special ones;
    // none: the empty-slot configuration.
    const CharacterSpellConfig& GetSpellByType(Data::CharacterSpellType spellType, bool isBase) const;

    // The battle spells' templates, one per special spell type that can be cast.
    void SetSpellTemplates(std::vector<SpellTemplate> spellTemplates) { _spellTemplates = std::move(spellTemplates); }
    // The first template of that spell type; null when none is made for it.
    const Engine::Template* GetSpellTemplateByType(Data::CharacterSpellType spellType) const;

    // {"SpecialSpellsCount": n, "SpecialSpellsUnlockedLevel": [one whole number per slot],
    // "DefaultSpell": spell config of type Nothing, "Spells": [special spell configs]} over the
    // base spells read before (see CheckBaseSpells). Each special spell is listed once and has a
    // row for its price, its reload and every statistic it is cast with. Throws
    // Engine::JsonError naming the member that does not fit.
    static CharacterSpellCollection Parse(const Engine::Json& json, std::vector<CharacterSpellConfig> baseSpells);
    // Throws Engine::JsonError when the base spells' file lists a spell that is not a base spell,
    // or one spell twice.
    static void CheckBaseSpells(const std::vector<CharacterSpellConfig>& baseSpells);
    // Reads the catalogue from its content file over `baseSpells`.
    // @warning Throws Content::ContentError naming the file and the key when it cannot be read.
    static CharacterSpellCollection Load(const std::filesystem::path& file, std::vector<CharacterSpellConfig> baseSpells);
    // The catalogue of the content folder, over its base spells.
    static CharacterSpellCollection Load();

private:
    int _specialSpellsCount = 0;
    std::vector<int> _specialSpellsUnlockedLevel;
    // Held apart, so that it keeps its place when the catalogue is moved.
    std::unique_ptr<CharacterSpellConfig> _defaultSpell = std::make_unique<CharacterSpellConfig>();
    std::vector<CharacterSpellConfig> _baseSpells;
    std::vector<CharacterSpellConfig> _spells;
    std::vector<SpellTemplate> _spellTemplates;
};

} // namespace GamePlay::Entities::Character::Spell::Config
