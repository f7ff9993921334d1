#include "GamePlay/Entities/Character/Spell/Config/CharacterSpellConfig.h"

#include "engine/Core/Log.h"
#include "engine/Json/JsonFields.h"

#include <fmt/format.h>

#include <string>

namespace GamePlay::Entities::Character::Spell::Config {

namespace {

using Engine::Json;
using Engine::JsonFields;

const Json& List(const Json& object, std::string_view name) {
    const Json& member = JsonFields::Required(object, name);
    if (!member.is_array() || member.empty()) throw Engine::JsonError(std::string(name) + ": expected a list that is not empty");
    return member;
}

// Statistics are speeds, times, amounts and counts: never negative.
std::vector<float> Values(const Json& row) {
    const Json& values = List(row, "Value");
    std::vector<float> read;
    for (std::size_t i = 0; i < values.size(); ++i) {
        read.push_back(JsonFields::Within("Value[" + std::to_string(i) + "]",
                                          [&] { return JsonFields::Number(values[i], 0.0f); }));
    }
    return read;
}

} // namespace

CharacterSpellConfig CharacterSpellConfig::FromJson(const Json& json) {
    const auto type = JsonFields::Within(
        "Type", [&] { return JsonFields::EnumNumber<Data::CharacterSpellType>(JsonFields::Required(json, "Type")); });
    const Json& data = List(json, "SpellData");
    std::vector<Config::SpellData> rows;
    for (std::size_t i = 0; i < data.size(); ++i) {
        rows.push_back(JsonFields::Within("SpellData[" + std::to_string(i) + "]", [&] {
            const Json& row = data[i];
            const auto statistic = JsonFields::Within("SpellDataType", [&] {
                return JsonFields::EnumNumber<Data::SpellDataType>(JsonFields::Required(row, "SpellDataType"));
            });
            return Config::SpellData(statistic, Values(row));
        }));
    }
    return CharacterSpellConfig(type, std::move(rows));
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
