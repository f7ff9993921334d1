#pragma once
#include "GamePlay/Entities/Character/Spell/Data/SpellDataType.h"

#include <vector>

namespace GamePlay::Entities::Character::Spell::Config {

// One statistics row of a spell's configuration: entry L - 1 is the value at level L.
class SpellData {
public:
    SpellData() = default;
    SpellData(Data::SpellDataType spellDataType, std::vector<float> value)
        : _spellDataType(spellDataType), _value(std::move(value)) {}

    Data::SpellDataType SpellDataType() const { return _spellDataType; }
    const std::vector<float>& Value() const { return _value; }

private:
    Data::SpellDataType _spellDataType = Data::SpellDataType::Speed;
    std::vector<float> _value;
};

} // namespace GamePlay::Entities::Character::Spell::Config
