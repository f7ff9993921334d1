#pragma once
#include "GamePlay/Entities/Character/Spell/Config/SpellData.h"
#include "GamePlay/Entities/Character/Spell/Data/CharacterSpellType.h"

#include "engine/Json/Json.h"

#include <vector>

namespace GamePlay::Entities::Character::Spell::Config {

// The configuration of one spell: which spell and its statistics per level.
class CharacterSpellConfig {
public:
    CharacterSpellConfig() = default;
    CharacterSpellConfig(Data::CharacterSpellType type, std::vector<Config::SpellData> spellData)
        : _type(type), _spellData(std::move(spellData)) {}

    // Reads {"Type": number, "SpellData": [{"SpellDataType": number, "Value": [..]}]}: both numbers
    // name members of their enums, the lists are not empty and no value is negative.
    // Throws Engine::JsonError naming the member that does not fit.
    static CharacterSpellConfig FromJson(const Engine::Json& json);

    Data::CharacterSpellType Type() const { return _type; }
    const std::vector<Config::SpellData>& SpellData() const { return _spellData; }

    // The statistic at `level` (from 1); a missing statistic or a level outside its row is
    // logged and read as 0.
    float GetValueByType(Data::SpellDataType spellDataType, int level) const;

private:
    Data::CharacterSpellType _type = Data::CharacterSpellType::Nothing;
    std::vector<Config::SpellData> _spellData;
};

} // namespace GamePlay::Entities::Character::Spell::Config
