#include "GamePlay/Entities/Character/Spell/Config/CharacterSpellConfig.h"

#include "engine/Core/Log.h"

#include <fmt/format.h>

namespace GamePlay::Entities::Character::Spell::Config {

CharacterSpellConfig CharacterSpellConfig::FromJson(const Engine::Json& json) {
    std::vector<Config::SpellData> rows;
    for (const auto& row : json.at("SpellData")) {
        rows.emplace_back(static_cast<Data::SpellDataType>(row.at("SpellDataType").get<int>()),
                          row.at("Value").get<std::vector<float>>());
    }
    return CharacterSpellConfig(static_cast<Data::CharacterSpellType>(json.at("Type").get<int>()), std::move(rows));
}

float CharacterSpellConfig::GetValueByType(Data::SpellDataType spellDataType, int level) const {
    for (const auto& row : _spellData) {
        if (row.SpellDataType() != spellDataType) continue;
        if (level >= 1 && level <= static_cast<int>(row.Value().size())) return row.Value()[level - 1];
        break;
    }
    Engine::Log::Error(fmt::format("Spell - {0}: spellDataType - {1}/ Level - {2} NOT FOUND!!!",
                                   Engine::EnumToName(_type).value_or("?"),
                                   Engine::EnumToName(spellDataType).value_or("?"), level));
    return 0;
}

} // namespace GamePlay::Entities::Character::Spell::Config
