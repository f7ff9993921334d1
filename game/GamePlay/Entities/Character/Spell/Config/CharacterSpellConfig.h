#pragma once
#include "GamePlay/Entities/Character/Spell/Config/SpellData.h"
#include "GamePlay/Entities/Character/Spell/Data/CharacterSpellType.h"

#include "engine/Json/Json.h"

#include <string>
#include <vector>

namespace GamePlay::Entities::Character::Spell::Config {

// The configuration of one spell: which spell, its icon, description and prices, and its
// statistics per level.
class CharacterSpellConfig {
public:
    CharacterSpellConfig() = default;
    CharacterSpellConfig(Data::CharacterSpellType type, std::vector<Config::SpellData> spellData)
        : _type(type), _spellData(std::move(spellData)) {}
    CharacterSpellConfig(Data::CharacterSpellType type, std::string sprite, std::string description, int cost,
                         std::vector<int> upgradeCost, std::vector<Config::SpellData> spellData)
        : _type(type), _sprite(std::move(sprite)), _description(std::move(description)), _cost(cost),
          _upgradeCost(std::move(upgradeCost)), _spellData(std::move(spellData)) {}

    // Reads {"Type": number, "Sprite": text, "Description": text, "Cost": number,
    // "UpgradeCost": [number, ..], "SpellData": [{"SpellDataType": number, "Value": [..]}]}: both
    // type numbers name members of their enums, prices and values are not negative, and every
    // row holds one value per level (one more than the upgrade prices). Only the empty slot
    // (type Nothing) may come without rows. Throws Engine::JsonError naming the member that
    // does not fit.
    static CharacterSpellConfig FromJson(const Engine::Json& json);

    Data::CharacterSpellType Type() const { return _type; }
    // The icon's sprite name.
    const std::string& Sprite() const { return _sprite; }
    // The entry key of the description in the "GoogleSheet" string table.
    const std::string& Description() const { return _description; }
    // The unlock price of a special spell.
    int Cost() const { return _cost; }
    const std::vector<Config::SpellData>& SpellData() const { return _spellData; }

    // The statistic at `level` (from 1); a missing statistic or a level outside its row is
    // logged and read as 0.
    float GetValueByType(Data::SpellDataType spellDataType, int level) const;
    // One more than the upgrade prices: 1 without any.
    int GetLevelCount() const;
    // The price of going from level index + 1 to index + 2; an index outside the prices is
    // logged and costs 0.
    int GetUpgradeCostByLevel(int index) const;

private:
    Data::CharacterSpellType _type = Data::CharacterSpellType::Nothing;
    std::string _sprite;
    std::string _description;
    int _cost = 0;
    std::vector<int> _upgradeCost;
    std::vector<Config::SpellData> _spellData;
};

} // namespace GamePlay::Entities::Character::Spell::Config
