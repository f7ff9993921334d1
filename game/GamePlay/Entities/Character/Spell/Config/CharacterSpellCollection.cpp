/*
 * Builds the spell catalogue from JSON, refuses content that does not fit, and answers lookups by
 * spell type. Load finds the files and has the base spells read first, then Parse reads the slots,
 * the empty-slot configuration and the special spells, and checks the latter before anything is
 * constructed. Helpers report a problem by throwing, with the list name and index added on the way
 * out. Templates are not part of the JSON: until SetSpellTemplates is called, template lookups
 * return null. Lookups hand out references and pointers into the catalogue's own storage.
 */
#include "GamePlay/Entities/Character/Spell/Config/CharacterSpellCollection.h"

#include "Content/CharacterContent.h"
#include "Content/ContentFiles.h"

#include "engine/Json/JsonFields.h"

#include <algorithm>
#include <string>
#include <vector>

namespace GamePlay::Entities::Character::Spell::Config {

namespace {

using Data::CharacterSpellType;
using Data::SpellDataType;
using Engine::Json;
using Engine::JsonError;
using Engine::JsonFields;

// Ties a spell type to the extra rows its configuration must hold. A special type without an entry
// in the table below is checked for price and reload only.
struct StatisticsRead {
    CharacterSpellType Type;
    std::vector<SpellDataType> Statistics;
};

// What each special spell is cast with, besides its price and reload. The base spells' rows are
// checked with their ranges where the character's template reads them (Content::CharacterContent).
const StatisticsRead STATISTICS_READ[] = {
    {CharacterSpellType::Deactivation, {SpellDataType::Count}},
    {CharacterSpellType::Teleportation, {SpellDataType::TeleportationLength}},
    {CharacterSpellType::Invulnerability, {SpellDataType::ManaReductionTime}},
    {CharacterSpellType::InvulnerabilityField, {SpellDataType::FieldRadius, SpellDataType::LifeTime}},
    {CharacterSpellType::Reduction, {SpellDataType::Count}},
    {CharacterSpellType::FreezingField,
     {SpellDataType::FreezeTime, SpellDataType::GrowTime, SpellDataType::ShrinkTime, SpellDataType::DelayTimeInMaxSize,
      SpellDataType::FieldRadius}},
    {CharacterSpellType::Acceleration, {SpellDataType::ManaReductionTime, SpellDataType::AccelerationPercent}},
};

// The fallback text keeps an error message complete even for a value that has no listed name.
std::string Name(CharacterSpellType type) { return std::string(Engine::EnumToName(type).value_or("?")); }

bool HasRow(const CharacterSpellConfig& spell, SpellDataType statistic) {
    return std::any_of(spell.SpellData().begin(), spell.SpellData().end(),
                       [&](const SpellData& row) { return row.SpellDataType() == statistic; });
}

void CheckRow(const CharacterSpellConfig& spell, SpellDataType statistic) {
    if (HasRow(spell, statistic)) return;
    throw JsonError("the " + Name(spell.Type()) + " spell has no " +
                    std::string(Engine::EnumToName(statistic).value_or("?")) + " row");
}

// Called for special spells. FreezingField, for example, must have seven rows: ManaCost, Cooldown
// and the five from its table entry. Only the presence of a row is checked here; its values were
// already checked when the configuration was read.
void CheckStatistics(const CharacterSpellConfig& spell) {
    CheckRow(spell, SpellDataType::ManaCost);
    CheckRow(spell, SpellDataType::Cooldown);
    for (const StatisticsRead& read : STATISTICS_READ) {
        if (read.Type != spell.Type()) continue;
        for (SpellDataType statistic : read.Statistics) CheckRow(spell, statistic);
    }
}

// Each spell of its own kind, once.
void CheckSpells(const char* list, const std::vector<CharacterSpellConfig>& spells, bool (*isOfKind)(CharacterSpellType),
                 const char* kind, void (*check)(const CharacterSpellConfig&)) {
    for (std::size_t i = 0; i < spells.size(); ++i) {
        JsonFields::Within(std::string(list) + "[" + std::to_string(i) + "]", [&] {
            const CharacterSpellConfig& spell = spells[i];
            if (!isOfKind(spell.Type())) throw JsonError("Type: " + Name(spell.Type()) + " is no " + kind + " spell");
            // Comparing with earlier entries only is enough to find every repeat, and the error
            // then names the later one: if entries 0 and 2 share a type, it is reported at index
            // 2.
            for (std::size_t j = 0; j < i; ++j) {
                if (spells[j].Type() == spell.Type()) throw JsonError("Type: " + Name(spell.Type()) + " is listed twice");
            }
            // Runs last, so the statistics are only examined for a spell of the right kind that is
            // not a repeat.
            check(spell);
            return 0;
        });
    }
}

// An empty list is accepted and gives no spells. The whole list is read before CheckSpells sees
// it, so an entry that cannot be read is reported ahead of a wrong kind or a repeat.
std::vector<CharacterSpellConfig> ReadSpells(const Json& json, const char* name) {
    const Json& list = JsonFields::Required(json, name);
    if (!list.is_array()) throw JsonError(std::string(name) + ": expected a list");
    std::vector<CharacterSpellConfig> spells;
    for (std::size_t i = 0; i < list.size(); ++i) {
        spells.push_back(JsonFields::Within(std::string(name) + "[" + std::to_string(i) + "]",
                                            [&] { return CharacterSpellConfig::FromJson(list[i]); }));
    }
    return spells;
}

} // namespace

// Moving a catalogue hands over the vectors' buffers and the default spell's pointer, so
// references taken earlier stay valid. The source is left without a default spell and must not be
// asked for one.
CharacterSpellCollection::CharacterSpellCollection(int specialSpellsCount, std::vector<int> specialSpellsUnlockedLevel,
                                                   CharacterSpellConfig defaultSpell,
                                                   std::vector<CharacterSpellConfig> baseSpells,
                                                   std::vector<CharacterSpellConfig> spells)
    : _specialSpellsCount(specialSpellsCount), _specialSpellsUnlockedLevel(std::move(specialSpellsUnlockedLevel)),
      _defaultSpell(std::make_unique<CharacterSpellConfig>(std::move(defaultSpell))),
      _baseSpells(std::move(baseSpells)), _spells(std::move(spells)) {}

// The flag must match the kind of the type. Asking a parsed catalogue for Speed with isBase false
// searches the special spells, finds nothing and yields the empty-slot configuration, so a caller
// can recognise a miss by the type Nothing.
const CharacterSpellConfig& CharacterSpellCollection::GetSpellByType(CharacterSpellType spellType, bool isBase) const {
    const auto& list = isBase ? _baseSpells : _spells;
    for (const auto& spell : list) {
        if (spell.Type() == spellType) return spell;
    }
    return *_defaultSpell;
}

// The pointer leads into the template list, so it does not survive another SetSpellTemplates call.
const Engine::Template* CharacterSpellCollection::GetSpellTemplateByType(CharacterSpellType spellType) const {
    for (const auto& spellTemplate : _spellTemplates) {
        if (spellTemplate.Type == spellType) return &spellTemplate.Template;
    }
    return nullptr;
}

CharacterSpellCollection CharacterSpellCollection::Parse(const Json& json, std::vector<CharacterSpellConfig> baseSpells) {
    const Json& slots = JsonFields::Required(json, "SpecialSpellsCount");
    const int count = JsonFields::Within("SpecialSpellsCount", [&] { return JsonFields::Integer(slots, 0); });
    const Json& opening = JsonFields::Required(json, "SpecialSpellsUnlockedLevel");
    if (!opening.is_array()) throw JsonError("SpecialSpellsUnlockedLevel: expected a list");
    // The list needs exactly one entry per slot: a count of 3 with two entries throws "2 entries
    // for 3 slots", while a count of 0 needs an empty list.
    if (static_cast<int>(opening.size()) != count) {
        throw JsonError("SpecialSpellsUnlockedLevel: " + std::to_string(opening.size()) + " entries for " +
                        std::to_string(count) + " slots");
    }
    std::vector<int> unlockedLevel;
    for (std::size_t i = 0; i < opening.size(); ++i) {
        unlockedLevel.push_back(JsonFields::Within("SpecialSpellsUnlockedLevel[" + std::to_string(i) + "]",
                                                   [&] { return JsonFields::Integer(opening[i], 0); }));
    }
    const Json& empty = JsonFields::Required(json, "DefaultSpell");
    CharacterSpellConfig defaultSpell =
        JsonFields::Within("DefaultSpell", [&] { return CharacterSpellConfig::FromJson(empty); });
    // GetSpellByType returns this configuration for a miss, so another type here would make a miss
    // look like a real spell.
    if (defaultSpell.Type() != CharacterSpellType::Nothing) {
        throw JsonError("DefaultSpell: Type: the empty slot is of type Nothing, not " + Name(defaultSpell.Type()));
    }
    std::vector<CharacterSpellConfig> spells = ReadSpells(json, "Spells");
    CheckSpells("Spells", spells, Data::IsSpecialSpellType, "special", CheckStatistics);
    return CharacterSpellCollection(count, std::move(unlockedLevel), std::move(defaultSpell), std::move(baseSpells),
                                    std::move(spells));
}

// The statistics callback does nothing, since this step covers only kind and repeats. Parse takes
// its base spells as given and does not call this.
void CharacterSpellCollection::CheckBaseSpells(const std::vector<CharacterSpellConfig>& baseSpells) {
    CheckSpells("BaseSpells", baseSpells, Data::IsBaseSpellType, "base", [](const CharacterSpellConfig&) {});
}

CharacterSpellCollection CharacterSpellCollection::Load(const std::filesystem::path& file,
                                                        std::vector<CharacterSpellConfig> baseSpells) {
    // The callback moves the base spells out, so it is good for a single call.
    return Content::ContentFiles::Read(file, [&](const Json& json) { return Parse(json, std::move(baseSpells)); });
}

CharacterSpellCollection CharacterSpellCollection::Load() {
    return Load(Content::ContentFiles::Path(CONTENT_FILE),
                Content::CharacterContent::LoadBaseSpells(
                    Content::ContentFiles::Path(Content::CharacterContent::BASE_SPELLS_FILE)));
}

} // namespace GamePlay::Entities::Character::Spell::Config
